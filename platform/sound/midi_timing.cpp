// Reads a MIDI file's tempo events and turns play time into ticks with them.
#include "platform/sound/midi_timing.h"
#include <algorithm>
#include <cstring>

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

// Reads one track's events: its tempo changes into `changes` and, when `copy` is given, each
// event whole with its status byte written out (running status expanded), closed by one
// end-of-track event. Reading stops at the end-of-track event, the chunk's last byte, or where
// the track is damaged (an event cut short, data with no status, a system message other than a
// system exclusive or meta event); what came before stands.
void ReadTrack(Reader r, std::vector<MidiTempoMap::Change>* changes, std::vector<uint8_t>* copy) {
    int64_t tick = 0;
    uint8_t running = 0;
    const uint8_t* endTime = nullptr; // the end-of-track event's delta time, as written
    const uint8_t* endTimeEnd = nullptr;
    while (r.ok && r.p < r.end) {
        const uint8_t* const start = r.p;
        tick += r.Number();
        const uint8_t* const afterDelta = r.p;
        uint8_t status = r.Byte();
        if (!r.ok) break;
        const uint8_t* body = r.p; // what follows the status byte in the file
        if (status == 0xff) {
            const uint8_t type = r.Byte();
            const uint32_t length = r.Number();
            if (!r.ok) break;
            if (type == 0x2f) { // end of track
                endTime = start;
                endTimeEnd = afterDelta;
                break;
            }
            if (type == 0x51 && length == 3 && r.end - r.p >= 3) {
                const uint32_t micros = uint32_t{r.p[0]} << 16 | uint32_t{r.p[1]} << 8 | r.p[2];
                if (micros > 0) changes->push_back({tick, micros});
            }
            r.Skip(length);
        } else if (status == 0xf0) {
            r.Skip(r.Number());
        } else if (status > 0xf0) {
            break;
        } else {
            uint32_t data = 0; // data bytes already read
            if (status < 0x80) {
                if (!running) break; // data with no status before it
                status = running;
                body = afterDelta;
                data = 1;
            } else {
                running = status;
            }
            const uint8_t kind = status & 0xf0;
            const uint32_t size = kind == 0xc0 || kind == 0xd0 ? 1 : 2;
            r.Skip(size - data);
        }
        if (!r.ok) break;
        if (copy) {
            copy->insert(copy->end(), start, afterDelta);
            copy->push_back(status);
            copy->insert(copy->end(), body, r.p);
        }
    }
    // The file's own end-of-track time, or the last kept event's when the track has none.
    if (!copy) return;
    if (endTime)
        copy->insert(copy->end(), endTime, endTimeEnd);
    else
        copy->push_back(0x00);
    copy->insert(copy->end(), {0xff, 0x2f, 0x00});
}

// Walks the track chunks after the header, as many as the header names: each chunk's length
// is cut to the file's end, and chunks of other kinds are passed over. Returns the tracks read.
int ReadTracks(const std::vector<uint8_t>& file, size_t from, int count,
               std::vector<MidiTempoMap::Change>* changes, std::vector<uint8_t>* copy) {
    int tracks = 0;
    for (size_t at = from; tracks < count && file.size() - at >= 8;) {
        const uint32_t length = Be32(file.data() + at + 4);
        const size_t body = at + 8;
        const size_t end = body + std::min<size_t>(length, file.size() - body);
        if (std::equal(file.data() + at, file.data() + at + 4, "MTrk")) {
            const size_t chunk = copy ? copy->size() : 0;
            if (copy) copy->insert(copy->end(), {'M', 'T', 'r', 'k', 0, 0, 0, 0});
            ReadTrack(Reader{file.data() + body, file.data() + end}, changes, copy);
            if (copy) {
                const size_t size = copy->size() - chunk - 8;
                for (int i = 0; i < 4; i++)
                    (*copy)[chunk + 4 + i] = static_cast<uint8_t>(size >> (24 - 8 * i));
            }
            tracks++;
        }
        at = end;
    }
    return tracks;
}

// The header's length field when it leaves room in the file; 0 when the file is too short or
// the field does not fit.
uint32_t HeaderLength(const std::vector<uint8_t>& file) {
    if (file.size() < 14) return 0;
    const uint32_t length = Be32(file.data() + 4);
    return length < 6 || length > file.size() - 8 ? 0 : length;
}

// Ticks played in `ms` at a tempo, worked in whole microseconds where the numbers allow, so
// that a whole beat's time gives the whole beat's ticks.
double TicksIn(double ms, uint32_t microsPerQuarter, int division) {
    return ms * 1000.0 * division / microsPerQuarter;
}
} // namespace

bool IsMidiFile(const std::vector<uint8_t>& file) {
    if (file.size() < 14 || std::memcmp(file.data(), "MThd", 4) != 0) return false;
    const uint32_t headerLength = HeaderLength(file);
    if (headerLength == 0) return false;
    const size_t track = 8 + size_t{headerLength};
    return file.size() >= track + 8 && std::memcmp(file.data() + track, "MTrk", 4) == 0;
}

MidiTempoMap ReadMidiTempoMap(const std::vector<uint8_t>& file) {
    MidiTempoMap map;
    const uint32_t headerLength = HeaderLength(file);
    if (headerLength == 0) return map;
    const int division = file[12] << 8 | file[13];
    // Frames-per-second timing (the top bit set) is not played by the synthesiser's player.
    if (division == 0 || (division & 0x8000)) return map;
    map.division = division;
    std::vector<MidiTempoMap::Change> changes;
    ReadTracks(file, 8 + size_t{headerLength}, file[10] << 8 | file[11], &changes, nullptr);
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

std::vector<uint8_t> TidyMidiForPlayer(const std::vector<uint8_t>& file) {
    const uint32_t headerLength = HeaderLength(file);
    if (headerLength == 0) return {};
    std::vector<uint8_t> out = {'M', 'T',     'h',     'd', 0, 0,        0,
                                6,   file[8], file[9], 0,   0, file[12], file[13]};
    std::vector<MidiTempoMap::Change> changes;
    const int tracks =
        ReadTracks(file, 8 + size_t{headerLength}, file[10] << 8 | file[11], &changes, &out);
    out[10] = static_cast<uint8_t>(tracks >> 8);
    out[11] = static_cast<uint8_t>(tracks);
    return out;
}
