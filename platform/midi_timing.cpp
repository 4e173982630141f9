// Reads a MIDI file's tempo events and turns play time into ticks with them.
#include "platform/midi_timing.h"
#include <algorithm>

namespace {
constexpr uint32_t kDefaultMicrosPerQuarter = 500000; // 120 beats a minute

// A cursor over one track's bytes; every read checks the end.
struct Reader {
    const uint8_t* p;
    const uint8_t* end;
    bool ok = true;
    uint8_t Byte() {
        if (p >= end) {
            ok = false;
            return 0;
        }
        return *p++;
    }
    // A variable-length number: at most four bytes of seven bits.
    uint32_t Number() {
        uint32_t value = 0;
        for (int i = 0; i < 4; i++) {
            const uint8_t b = Byte();
            value = value << 7 | (b & 0x7f);
            if (!(b & 0x80)) return value;
        }
        ok = false;
        return value;
    }
    void Skip(uint32_t n) {
        if (static_cast<uint64_t>(end - p) < n) {
            ok = false;
            p = end;
        } else {
            p += n;
        }
    }
};

uint32_t Be32(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

void ReadTrack(Reader r, std::vector<MidiTempoMap::Change>* out) {
    int64_t tick = 0;
    uint8_t running = 0;
    while (r.ok && r.p < r.end) {
        tick += r.Number();
        uint8_t status = r.Byte();
        if (!r.ok) return;
        if (status == 0xff) {
            const uint8_t type = r.Byte();
            const uint32_t length = r.Number();
            if (!r.ok) return;
            if (type == 0x2f) return; // end of track
            if (type == 0x51 && length == 3 && r.end - r.p >= 3) {
                const uint32_t micros = uint32_t{r.p[0]} << 16 | uint32_t{r.p[1]} << 8 | r.p[2];
                if (micros > 0) out->push_back({tick, micros});
            }
            r.Skip(length);
        } else if (status == 0xf0 || status == 0xf7) {
            r.Skip(r.Number());
        } else {
            uint32_t data = 0; // data bytes still to skip
            if (status < 0x80) {
                if (!running) return; // data with no status before it
                status = running;
                data = 1; // the byte read was the first data byte
            } else {
                running = status;
            }
            const uint8_t kind = status & 0xf0;
            const uint32_t size = kind == 0xc0 || kind == 0xd0 ? 1 : 2;
            r.Skip(size - data);
        }
    }
}

// Ticks played in `ms` at a tempo, worked in whole microseconds where the numbers allow, so
// that a whole beat's time gives the whole beat's ticks.
double TicksIn(double ms, uint32_t microsPerQuarter, int division) {
    return ms * 1000.0 * division / microsPerQuarter;
}
} // namespace

MidiTempoMap ReadMidiTempoMap(const std::vector<uint8_t>& file) {
    MidiTempoMap map;
    if (file.size() < 14) return map;
    const uint32_t headerLength = Be32(file.data() + 4);
    if (headerLength < 6 || headerLength > file.size() - 8) return map;
    const int division = file[12] << 8 | file[13];
    // Frames-per-second timing (the top bit set) is not played by the synthesiser's player.
    if (division == 0 || (division & 0x8000)) return map;
    map.division = division;
    std::vector<MidiTempoMap::Change> changes;
    for (size_t at = 8 + size_t{headerLength}; file.size() - at >= 8;) {
        const uint32_t length = Be32(file.data() + at + 4);
        const size_t body = at + 8;
        const size_t end = body + std::min<size_t>(length, file.size() - body);
        if (std::equal(file.data() + at, file.data() + at + 4, "MTrk"))
            ReadTrack(Reader{file.data() + body, file.data() + end}, &changes);
        at = end;
    }
    // A later event at the same tick wins, as it would when played.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const auto& a, const auto& b) { return a.tick < b.tick; });
    map.changes.push_back({0, kDefaultMicrosPerQuarter});
    for (const auto& c : changes) {
        if (c.tick == map.changes.back().tick)
            map.changes.back().microsPerQuarter = c.microsPerQuarter;
        else
            map.changes.push_back(c);
    }
    return map;
}

int64_t MidiTickAfter(const MidiTempoMap& map, int64_t tick, double ms) {
    if (map.division <= 0 || map.changes.empty()) return -1;
    // From the tempo in force at `tick`, segment by segment, until the time is used up.
    size_t i = 0;
    while (i + 1 < map.changes.size() && map.changes[i + 1].tick <= tick)
        i++;
    for (;; i++) {
        const uint32_t micros = map.changes[i].microsPerQuarter;
        if (i + 1 == map.changes.size())
            return tick + static_cast<int64_t>(TicksIn(ms, micros, map.division));
        const int64_t next = map.changes[i + 1].tick;
        const double untilNext = static_cast<double>(next - tick) * micros / 1000.0 / map.division;
        if (ms < untilNext) return tick + static_cast<int64_t>(TicksIn(ms, micros, map.division));
        ms -= untilNext;
        tick = next;
    }
}

double MidiMsBetween(const MidiTempoMap& map, int64_t from, int64_t to) {
    if (map.division <= 0 || map.changes.empty()) return -1;
    double ms = 0;
    for (size_t i = 0; i < map.changes.size() && from < to; i++) {
        const int64_t segmentEnd = i + 1 < map.changes.size() ? map.changes[i + 1].tick : to;
        if (segmentEnd <= from) continue;
        const int64_t until = std::min(segmentEnd, to);
        ms += static_cast<double>(until - from) * map.changes[i].microsPerQuarter / 1000.0 /
              map.division;
        from = until;
    }
    return ms;
}
