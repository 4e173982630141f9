// Sound recipes: each voice is an oscillator with a pitch sweep and an envelope; a sound is the
// sum of its voices, normalised to a fixed peak and written as 16-bit PCM.
#include "tools/content/wave.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "tools/content/text.h"

namespace wlc {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The loudest sample of a sound comes out near 0.295 * 32767 = 9666.
constexpr double kSoundPeak = 0.295; // of full scale

// Times are in seconds and frequencies in hertz. vol only weighs a voice against the others of its
// sound, because the finished mix is rescaled to a fixed peak. A "to" of zero or less means no
// pitch sweep.
struct Voice {
    double at = 0, dur = 0.1, freq = 440, to = -1, vol = 0.5, attack = 0.003, release = 0.02;
    double decay = 0, vibRate = 0, vibDepth = 0, duty = 0.5;
    double lowpass = 0; // cut-off of a two-pole low-pass in hertz; 0: none
    std::string wave = "square";
};

// Starts at the second word, since the first is "voice" itself. Keys not given keep their
// defaults, and a repeated key takes its last value. Errors carry no line number; BuildSounds puts
// it in front.
bool ParseVoice(const std::vector<std::string>& words, Voice& v, std::string& error) {
    for (size_t i = 1; i < words.size(); ++i) {
        const size_t eq = words[i].find('=');
        if (eq == std::string::npos) {
            error = "expected key=value, got " + words[i];
            return false;
        }
        const std::string key = words[i].substr(0, eq), value = words[i].substr(eq + 1);
        if (key == "wave") {
            v.wave = value;
            if (value != "square" && value != "sine" && value != "triangle" && value != "saw" &&
                value != "noise") {
                error = "unknown wave " + value;
                return false;
            }
            continue;
        }
        double d = 0;
        if (!ParseFloat(value, d)) {
            error = "not a number: " + words[i];
            return false;
        }
        // Maps each key to a member of Voice, so a new numeric setting needs only a field and an
        // entry here.
        static const std::map<std::string, double Voice::*> fields = {
            {"at", &Voice::at},           {"dur", &Voice::dur},
            {"freq", &Voice::freq},       {"to", &Voice::to},
            {"vol", &Voice::vol},         {"attack", &Voice::attack},
            {"release", &Voice::release}, {"decay", &Voice::decay},
            {"vibrate", &Voice::vibRate}, {"vibdepth", &Voice::vibDepth},
            {"duty", &Voice::duty},       {"lowpass", &Voice::lowpass}};
        const auto it = fields.find(key);
        if (it == fields.end()) {
            error = "unknown key " + key;
            return false;
        }
        v.*(it->second) = d;
    }
    return true;
}

// Adds one voice to the mix, so voices may overlap in time and their order matters only for noise,
// whose generator state carries on from voice to voice.
void Render(const Voice& v, std::vector<double>& mix, uint32_t& noiseState) {
    const int start = static_cast<int>(v.at * kSampleRate);
    const int count = static_cast<int>(v.dur * kSampleRate);
    // The mix only ever grows: a short voice never cuts a longer one, and a gap before a late
    // voice is filled with silence.
    if (static_cast<int>(mix.size()) < start + count)
        mix.resize(static_cast<size_t>(start + count), 0.0);
    double phase = 0, held = 0;
    // Two one-pole stages: 12 dB an octave above the cut-off takes the edge off bright waves.
    const double smooth = v.lowpass > 0 ? 1 - std::exp(-2 * kPi * v.lowpass / kSampleRate) : 1.0;
    // The filter stages start at rest. With lowpass=1000, each moves about 0.248 of the way to its
    // input per sample.
    double stage1 = 0, stage2 = 0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // k runs from 0 on the first sample to 1 on the last, so a sweep ends on its target pitch.
        const double k = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
        // The sweep moves by equal ratios, not equal hertz: from 440 to 880 it passes about 622 at
        // the halfway point.
        double f = v.to > 0 ? v.freq * std::pow(v.to / v.freq, k) : v.freq;
        // vibDepth is in semitones either way, as 12 of them double the frequency.
        if (v.vibRate > 0)
            f *= std::pow(2.0, v.vibDepth * std::sin(2 * kPi * v.vibRate * t) / 12.0);
        const double prev = phase;
        // Phase is accumulated sample by sample because f may change; working it out from t * f
        // would make the wave jump during a sweep or vibrato.
        phase += f / kSampleRate;
        phase -= std::floor(phase);
        double s = 0;
        if (v.wave == "sine")
            s = std::sin(2 * kPi * phase);
        else if (v.wave == "square")
            s = phase < v.duty ? 1.0 : -1.0;
        else if (v.wave == "triangle")
            s = 4 * std::fabs(phase - 0.5) - 1;
        else if (v.wave == "saw")
            s = 2 * phase - 1;
        else {
            // A drop in phase marks the end of a cycle. At 440 Hz a value is held for about 50
            // samples, and the first cycle is silent because held starts at 0.
            if (phase < prev) { // new noise value at the voice's rate
                noiseState = noiseState * 1664525u + 1013904223u;
                // The upper 24 bits, divided by 2^23 and shifted down, give a value from -1 up to
                // just below 1.
                held = static_cast<double>(noiseState >> 8) / 8388608.0 - 1.0;
            }
            s = held;
        }
        double env = 1.0;
        if (v.attack > 0 && t < v.attack) env = t / v.attack;
        // Decay multiplies the attack ramp: after "decay" seconds the level is down to about 0.37.
        if (v.decay > 0) env *= std::exp(-t / v.decay);
        const double left = v.dur - t;
        // Fades in a straight line towards zero at the voice's end. If the voice is shorter than
        // attack plus release, both ramps apply at once.
        if (v.release > 0 && left < v.release) env *= std::max(0.0, left / v.release);
        stage1 += smooth * (s - stage1);
        stage2 += smooth * (stage1 - stage2);
        mix[static_cast<size_t>(start + i)] += (v.lowpass > 0 ? stage2 : s) * env * v.vol;
    }
}

} // namespace

bool BuildSounds(const std::vector<std::string>& lines, std::vector<Sound>& sounds,
                 std::string& error) {
    Sound* current = nullptr;
    std::vector<double> mix;
    // Seeded once per call, so the same recipe gives the same samples. Adding or removing a noise
    // voice also changes the noise in the sounds after it.
    uint32_t noise = 12345;
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::vector<std::string> w = SplitWords(lines[n]);
        const std::string where = "line " + std::to_string(n + 1) + ": ";
        if (w.empty()) continue;
        if (w[0] == "sound" && w.size() >= 2 && !current) {
            sounds.push_back(Sound{w[1], w.size() > 2 ? w[2] : w[1], {}});
            // The pointer stays valid because no other sound can be pushed until "end" clears it.
            current = &sounds.back();
            mix.clear();
        } else if (w[0] == "voice" && current) {
            Voice v;
            if (!ParseVoice(w, v, error)) {
                error = where + error;
                return false;
            }
            Render(v, mix, noise);
        } else if (w[0] == "end" && current) {
            // The peak is taken over the finished mix. A mix peaking at 2.0 gets a gain of about
            // 4833; a silent one gets 0, avoiding a division by zero.
            double peak = 0;
            for (double s : mix)
                peak = std::max(peak, std::fabs(s));
            // -10.6 dBFS: room for the music under it and for two effects at once.
            const double gain = peak > 0 ? kSoundPeak * 32767.0 / peak : 0.0;
            for (double s : mix)
                current->samples.push_back(static_cast<int16_t>(std::lround(s * gain)));
            // Also catches voices too short to produce a sample.
            if (current->samples.empty()) {
                error = where + "sound " + current->file + " has no voice";
                return false;
            }
            current = nullptr;
        } else {
            error = where + "cannot read \"" + lines[n] + "\"";
            return false;
        }
    }
    if (current) {
        error = "sound " + current->file + " has no end line";
        return false;
    }
    return true;
}

std::vector<uint8_t> EncodeWave(const std::vector<int16_t>& samples, int sampleRate) {
    std::vector<uint8_t> out;
    // Bytes go out low first, as RIFF requires, whatever the host's byte order.
    auto put16 = [&](uint32_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto put32 = [&](uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(t[i]));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    tag("RIFF");
    // Counts all that follows this field: "WAVE", the format chunk with its header, and the data
    // chunk with its header. Three samples give 38 + 6 = 44.
    put32(4 + 8 + 18 + 8 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(18);
    put16(1); // PCM
    put16(1); // mono
    put32(static_cast<uint32_t>(sampleRate));
    // Bytes per second: two for each mono sample, so 22050 Hz gives 44100.
    put32(static_cast<uint32_t>(sampleRate) * 2);
    put16(2);
    put16(16);
    put16(0); // no extra format bytes
    tag("data");
    put32(dataBytes);
    for (int16_t s : samples)
        put16(static_cast<uint16_t>(s));
    return out;
}

} // namespace wlc
