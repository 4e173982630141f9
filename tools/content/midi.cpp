// Note lists to standard MIDI files.
#include "tools/content/midi.h"

#include <algorithm>
#include <map>

#include "tools/content/text.h"

namespace wlc {
namespace {

// Maps drum names to General MIDI percussion keys. The map is built on the first call and shared
// by reference afterwards. PitchOf does not look at the track's channel, so a name gives its key
// on any channel but sounds as that drum only where the synthesizer plays percussion.
const std::map<std::string, int>& DrumKeys() {
    static const std::map<std::string, int> keys = {
        {"kick", 36}, {"snare", 38},  {"clap", 39}, {"hat", 42},   {"phat", 44}, {"ohat", 46},
        {"ltom", 45}, {"mtom", 47},   {"htom", 50}, {"crash", 49}, {"ride", 51}, {"tamb", 54},
        {"cow", 56},  {"shaker", 70}, {"wood", 76}, {"tri", 81},   {"stick", 37}};
    return keys;
}

// "c#5" -> 73 (c4 is middle C, 60).
bool PitchOf(const std::string& s, int& key) {
    // Drum names are tried before note letters because several of them, such as "clap" or "crash",
    // also begin with a letter from a to g.
    const auto drum = DrumKeys().find(s);
    if (drum != DrumKeys().end()) {
        key = drum->second;
        return true;
    }
    // Semitones above the c of the same octave, indexed by letter; octaves change at c, so a and b
    // hold the highest values.
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    if (s.empty() || s[0] < 'a' || s[0] > 'g') return false;
    int k = base[s[0] - 'a'];
    size_t i = 1;
    // Only the first character is the note letter; each b after it is a flat. "bb3" starts at 11,
    // drops to 10 and gives (3 + 1) * 12 + 10 = 58.
    while (i < s.size() && (s[i] == '#' || s[i] == 'b'))
        k += s[i++] == '#' ? 1 : -1;
    int octave = 0;
    if (!ParseInt(s.substr(i), octave)) return false;
    key = (octave + 1) * 12 + k;
    // MIDI data bytes have seven bits, so a key outside 0 to 127 cannot be written.
    return key >= 0 && key <= 127;
}

// Reads a note length as a fraction of a whole note: "4" is one quarter, "8." three quarters of a
// quarter, "8t" a third of one. The dot is looked for before the t, so in a combined suffix it
// must come last. A divisor that does not split the whole note into whole ticks is refused, which
// keeps rounding out of the plain lengths.
bool LengthOf(const std::string& s, uint32_t& ticks) {
    std::string body = s;
    bool dotted = false, triplet = false;
    if (!body.empty() && body.back() == '.') dotted = true, body.pop_back();
    if (!body.empty() && body.back() == 't') triplet = true, body.pop_back();
    int d = 0;
    if (!ParseInt(body, d) || d <= 0 || (kTicksPerQuarter * 4) % d != 0) return false;
    ticks = static_cast<uint32_t>(kTicksPerQuarter * 4 / d);
    if (dotted) ticks += ticks / 2;
    if (triplet) ticks = ticks * 2 / 3;
    return true;
}

// Keeps the macros for the whole source, so a later track can use what was defined before it. A
// failed step leaves its message in error, and ParseTune puts the line number in front.
struct Parser {
    std::map<std::string, std::vector<std::string>> macros;
    std::string error;

    // Expands macros and [ ... ]xN repeats into a flat token list.
    bool Expand(const std::vector<std::string>& in, std::vector<std::string>& out, int depth) {
        // Macros and repeats both add a level. The limit also ends a macro that names itself,
        // which would otherwise recurse without end.
        if (depth > 16) {
            error = "macros nest too deep";
            return false;
        }
        for (size_t i = 0; i < in.size(); ++i) {
            const std::string& t = in[i];
            if (t[0] == '$') {
                const auto it = macros.find(t.substr(1));
                if (it == macros.end()) {
                    error = "unknown macro " + t;
                    return false;
                }
                // The body is looked up and expanded at the moment of use, so a macro may hold
                // other macros and repeats.
                if (!Expand(it->second, out, depth + 1)) return false;
            } else if (t == "[") {
                int level = 1;
                size_t j = i + 1;
                for (; j < in.size(); ++j) {
                    if (in[j] == "[") ++level;
                    // Any token that starts with ] closes a block, with or without a count. Level
                    // drops only on such tokens, so the search stops at the partner of the opening
                    // bracket and not at an inner one.
                    if (in[j].rfind("]", 0) == 0 && --level == 0) break;
                }
                if (j == in.size()) {
                    error = "a [ has no closing ]xN";
                    return false;
                }
                // A bare ] plays the block once; "]x0" leaves it out.
                int times = 1;
                if (in[j].size() > 2 && in[j][1] == 'x') {
                    if (!ParseInt(in[j].substr(2), times)) {
                        error = "bad repeat " + in[j];
                        return false;
                    }
                }
                // The tokens between the brackets are expanded afresh on each pass, which resolves
                // nested blocks and macros.
                std::vector<std::string> inner(in.begin() + static_cast<long>(i) + 1,
                                               in.begin() + static_cast<long>(j));
                for (int r = 0; r < times; ++r)
                    if (!Expand(inner, out, depth + 1)) return false;
                // Continues at the closing token; the loop's own increment then steps past it.
                i = j;
            } else {
                out.push_back(t);
            }
        }
        return true;
    }
};

} // namespace

bool ParseTune(const std::vector<std::string>& lines, Tune& tune, std::string& error) {
    Parser p;
    TuneTrack* track = nullptr;
    std::vector<std::string> body;
    std::string macroName;
    bool inMacro = false;
    // Turns the collected words of the open track into timed notes. It runs at the track's end
    // line, so the macros and the meter it uses must come earlier in the source.
    auto finishTrack = [&]() -> bool {
        std::vector<std::string> tokens;
        if (!p.Expand(body, tokens, 0)) return false;
        // Length and velocity stay in force until a token changes them: in "c4/8 d4 e4/4" the d4
        // is also an eighth. Each track starts again with a quarter and velocity 90.
        uint32_t tick = 0, len = kTicksPerQuarter;
        int velocity = 90;
        const uint32_t bar = static_cast<uint32_t>(kTicksPerQuarter * tune.beatsPerBar);
        for (const std::string& t : tokens) {
            if (t == "|") {
                // A bar line takes no time; it only checks that the lengths so far fill whole
                // bars, which finds a miscounted bar close to where it happens.
                if (tick % bar != 0) {
                    p.error = "bar line off the beat in track " + track->name + " at bar " +
                              std::to_string(tick / bar + 1);
                    return false;
                }
                continue;
            }
            if (t[0] == 'v' && t.size() > 1 && t[1] >= '0' && t[1] <= '9') {
                if (!ParseInt(t.substr(1), velocity)) return false;
                continue;
            }
            const size_t slash = t.find('/');
            const std::string head = t.substr(0, slash);
            // The length is stored in len itself, so one given on a rest also holds for the notes
            // after it.
            if (slash != std::string::npos && !LengthOf(t.substr(slash + 1), len)) {
                p.error = "bad length in " + t;
                return false;
            }
            if (head != "r") {
                size_t from = 0;
                while (from <= head.size()) {
                    // Splits a chord at each plus sign. For "c4+e4+g4" the ends are 2, 5 and 8;
                    // from then becomes 9, past the size of 8, and the loop stops. An empty name,
                    // as after a trailing plus, is refused by PitchOf.
                    const size_t plus = std::min(head.find('+', from), head.size());
                    int key = 0;
                    if (!PitchOf(head.substr(from, plus - from), key)) {
                        p.error = "bad note " + t + " in track " + track->name;
                        return false;
                    }
                    // Channel 9, counted from 0, is the percussion channel, where notes sound for
                    // half their length. Others sound for about 15/16, leaving a gap so that a
                    // repeated key is struck anew.
                    const uint32_t sounding = track->channel == 9 ? len / 2 : len - len / 16;
                    track->notes.push_back({tick, std::max<uint32_t>(sounding, 1),
                                            static_cast<uint8_t>(key),
                                            static_cast<uint8_t>(velocity)});
                    from = plus + 1;
                }
            }
            // Advances once per token, so the notes of a chord share one start and a rest only
            // moves time on.
            tick += len;
        }
        track->length = tick;
        // A delayed track keeps its length: notes pushed past the end are shortened to fit.
        for (NoteEvent& n : track->notes) {
            // With a track of 1000 ticks and a delay of 50, a note at 900 lasting 90 moves to 950
            // and is cut to 50; a note at 960 would land on 1010 and gets length 0.
            n.tick += static_cast<uint32_t>(track->delay);
            if (n.tick >= tick)
                n.length = 0;
            else
                n.length = std::min(n.length, tick - n.tick);
        }
        // A note of length 0 must go: its note-off would sort before its note-on in EncodeMidi and
        // the key would keep sounding.
        std::erase_if(track->notes, [](const NoteEvent& n) { return n.length == 0; });
        track = nullptr;
        body.clear();
        return true;
    };
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::vector<std::string> w = SplitWords(lines[n]);
        const std::string where = "line " + std::to_string(n + 1) + ": ";
        if (w.empty()) continue;
        if (inMacro) {
            if (w[0] == "}") {
                inMacro = false;
                continue;
            }
            auto& m = p.macros[macroName];
            m.insert(m.end(), w.begin(), w.end());
            continue;
        }
        if (track) {
            if (w[0] == "end") {
                if (!finishTrack()) {
                    error = where + p.error;
                    return false;
                }
            } else {
                // Words are only collected here; they are interpreted at the end line, so an error
                // in a note is reported with the number of that line.
                body.insert(body.end(), w.begin(), w.end());
            }
            continue;
        }
        bool ok = true;
        if (w[0] == "tune" && w.size() >= 2) {
            tune.file = w[1];
            tune.name = w.size() > 2 ? w[2] : w[1];
        } else if (w[0] == "tempo" && w.size() == 2) {
            ok = ParseInt(w[1], tune.tempo) && tune.tempo > 20 && tune.tempo < 400;
        } else if (w[0] == "meter" && w.size() == 2) {
            ok = ParseInt(w[1], tune.beatsPerBar) && tune.beatsPerBar > 0;
        } else if (w[0] == "define" && w.size() >= 3 && w[2] == "{") {
            macroName = w[1];
            auto& m = p.macros[macroName];
            m.clear();
            if (w.back() == "}" && w.size() > 3)
                m.assign(w.begin() + 3, w.end() - 1);
            else
                inMacro = true, m.assign(w.begin() + 3, w.end());
        } else if (w[0] == "track" && w.size() >= 2) {
            tune.tracks.push_back(TuneTrack{});
            // The pointer goes into a vector that may move its elements when it grows. That holds
            // because finishTrack clears it before another track can be added.
            track = &tune.tracks.back();
            track->name = w[1];
            for (size_t i = 2; i < w.size() && ok; ++i) {
                const size_t eq = w[i].find('=');
                int v = 0;
                ok = eq != std::string::npos && ParseInt(w[i].substr(eq + 1), v);
                const std::string key = w[i].substr(0, eq);
                // The source counts channels and programs from 1, the file from 0: channel=10 is
                // stored as 9.
                if (key == "channel")
                    track->channel = v - 1;
                else if (key == "program")
                    track->program = v - 1;
                else if (key == "volume")
                    track->volume = v;
                else if (key == "pan")
                    track->pan = v;
                else if (key == "delay")
                    track->delay = v;
                else
                    ok = false;
            }
            ok = ok && track->channel >= 0 && track->channel < 16 && track->program >= 0 &&
                 track->program < 128;
        } else {
            ok = false;
        }
        if (!ok) {
            error = where + "cannot read \"" + lines[n] + "\"";
            return false;
        }
    }
    if (track || inMacro) {
        error = "a track or macro has no end";
        return false;
    }
    if (tune.tracks.empty()) {
        error = "a tune needs tracks";
        return false;
    }
    const uint32_t bar = static_cast<uint32_t>(kTicksPerQuarter * tune.beatsPerBar);
    // All tracks must match the first, since EncodeMidi ends every track at this one length.
    tune.length = tune.tracks[0].length;
    for (const TuneTrack& t : tune.tracks) {
        if (t.length != tune.length) {
            error = "track " + t.name + " lasts " + std::to_string(t.length / bar) + " bars, " +
                    tune.tracks[0].name + " " + std::to_string(tune.length / bar);
            return false;
        }
    }
    if (tune.length == 0 || tune.length % bar != 0) {
        error = "a tune must last a whole number of bars";
        return false;
    }
    return true;
}

namespace {

// Writes a variable-length number, seven bits per byte with the high bit set on all but the last.
// The groups are gathered from the low end and written in reverse: 200 becomes 0x81 0x48. Five
// bytes are enough for 32 bits.
void PutVarLen(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t bytes[5];
    int n = 0;
    bytes[n++] = v & 0x7F;
    while ((v >>= 7) != 0)
        bytes[n++] = static_cast<uint8_t>((v & 0x7F) | 0x80);
    while (n > 0)
        out.push_back(bytes[--n]);
}

void PutBig(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The chunk's size stands before its data, so the events are gathered in a buffer of their own
// first.
void PutTrackChunk(std::vector<uint8_t>& out, const std::vector<uint8_t>& events) {
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    PutBig(out, static_cast<uint32_t>(events.size()), 4);
    out.insert(out.end(), events.begin(), events.end());
}

} // namespace

std::vector<uint8_t> EncodeMidi(const Tune& tune) {
    // A format 1 file, with one track more than the tune has: the first carries only tempo and
    // meter.
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    PutBig(out, static_cast<uint32_t>(tune.tracks.size() + 1), 2);
    PutBig(out, kTicksPerQuarter, 2);

    std::vector<uint8_t> conductor;
    // A tempo of 120 gives 500000, written as 07 A1 20. The tempo must not be 0, and the lower
    // bound in ParseTune keeps the result within three bytes.
    const uint32_t microsPerQuarter = 60000000u / static_cast<uint32_t>(tune.tempo);
    conductor.insert(conductor.end(), {0, 0xFF, 0x51, 3});
    PutBig(conductor, microsPerQuarter, 3);
    // The denominator is stored as a power of two, so the 2 stands for quarter notes.
    conductor.insert(conductor.end(),
                     {0, 0xFF, 0x58, 4, static_cast<uint8_t>(tune.beatsPerBar), 2, 24, 8});
    PutVarLen(conductor, tune.length);
    conductor.insert(conductor.end(), {0xFF, 0x2F, 0});
    PutTrackChunk(out, conductor);

    for (const TuneTrack& t : tune.tracks) {
        const uint8_t ch = static_cast<uint8_t>(t.channel);
        std::vector<uint8_t> ev = {0,
                                   static_cast<uint8_t>(0xC0 | ch),
                                   static_cast<uint8_t>(t.program),
                                   0,
                                   static_cast<uint8_t>(0xB0 | ch),
                                   7,
                                   static_cast<uint8_t>(t.volume),
                                   0,
                                   static_cast<uint8_t>(0xB0 | ch),
                                   10,
                                   static_cast<uint8_t>(t.pan)};
        // (tick, order, status, key, velocity): note-offs sort before note-ons at the same tick.
        struct Raw {
            uint32_t tick;
            int order;
            uint8_t status, key, velocity;
        };
        std::vector<Raw> raw;
        for (const NoteEvent& n : t.notes) {
            raw.push_back({n.tick, 1, static_cast<uint8_t>(0x90 | ch), n.key, n.velocity});
            raw.push_back({n.tick + n.length, 0, static_cast<uint8_t>(0x80 | ch), n.key, 64});
        }
        // Were a note-on to come first, the note-off of an earlier note on the same key would
        // silence the new one at once. The stable sort keeps chord notes in their written order.
        std::stable_sort(raw.begin(), raw.end(), [](const Raw& a, const Raw& b) {
            return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
        });
        uint32_t now = 0;
        for (const Raw& r : raw) {
            // Times are stored as the distance from the previous event: ticks 0, 450 and 480
            // become 0, 450 and 30. This needs the sorted order, as the difference is unsigned.
            PutVarLen(ev, r.tick - now);
            now = r.tick;
            ev.insert(ev.end(), {r.status, r.key, r.velocity});
        }
        // The end marker waits until the tune's full length, which keeps a closing rest. ParseTune
        // cuts notes at that length, so now cannot lie beyond it.
        PutVarLen(ev, tune.length - now);
        ev.insert(ev.end(), {0xFF, 0x2F, 0});
        PutTrackChunk(out, ev);
    }
    return out;
}

} // namespace wlc
