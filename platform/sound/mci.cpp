// The MCI-style command interpreter and its sequencer: one FluidSynth synthesiser whose soundfont
// is loaded once, on a background thread, and one player per playing alias, rendered into the
// audio mix. All sequencer state is touched only with the mix lock held, so the mixing thread
// and the frame thread never meet inside FluidSynth.
#include "platform/sound/mci.h"
#include "platform/base/startup_trace.h"
#include <fluidsynth.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include "platform/base/ahead.h"
#include "platform/base/faults.h"
#include "platform/files/content_file.h"
#include "platform/controls.h"
#include "platform/run/clock.h"
#include "platform/sound/midi_timing.h"
#include "platform/sound/mixer.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include "platform/backend/page.h"
#endif

namespace {

struct Sequence {
    std::string alias;
    std::vector<uint8_t> data;
    MidiTempoMap tempo; // for moving on through a long clock step without playing
    fluid_player_t* player = nullptr;
    enum State { Idle, Pending, Playing } state = Idle;
    int position = 0;    // tick the next play starts from
    int totalTicks = -1; // known once a play has loaded the file
    WindowHandle notifyWindow = nullptr;
    bool notifyPending = false;
    intptr_t deviceId = 0;
};

// Lifetime: the process (never destroyed: the jukebox closes its aliases at exit).
struct SeqState {
    std::mutex loadMutex;
    std::condition_variable loadCv;
    bool started = false;
    bool loaded = false;
    std::atomic<bool> loadedFlag{false};
    // Set when the program ends before the load has: the font's reads then fail, so the load
    // gives up at once instead of holding the close.
    std::atomic<bool> abandonLoad{false};
    // The failure point SoundfontReadStalls, taken on the frame thread before the load starts:
    // every read of the font then waits until the program ends, as on a disk that does not
    // answer.
    bool readsStall = false;
    std::thread loader;
    std::string soundfont;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    bool fontLoaded = false;
    // Guarded by the mix lock.
    std::vector<Sequence*> seqs;
    intptr_t nextDeviceId = 1;
    MciSink sink;
};
SeqState& Sq() {
    static SeqState* s = new SeqState;
    return *s;
}

struct MixLock {
    MixLock() { AudioLockMix(); }
    ~MixLock() { AudioUnlockMix(); }
};

constexpr const char* kInstallHint =
    "install fluid-soundfont-gm or timgm6mb-soundfont, or set WHISKERLEAP_SOUNDFONT to a .sf2 file";

// A soundfont is read by the synthesiser itself, so a FIFO or a device is kept from it here.
bool Readable(const char* path) {
    struct stat st;
    return path && *path && access(path, R_OK) == 0 && stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// The page brings its own soundfont; elsewhere it is looked for.
#ifndef __EMSCRIPTEN__
std::string FindSoundfont() {
    const char* env = std::getenv("WHISKERLEAP_SOUNDFONT");
    if (env && *env) {
        if (Readable(env)) return env;
        // The player asked for this font; a quiet fall-back would leave them wondering.
        std::fprintf(stderr,
                     "whiskerleap: WHISKERLEAP_SOUNDFONT names %s, which %s; "
                     "looking for an installed soundfont instead\n",
                     env, access(env, F_OK) == 0 ? "cannot be read" : "does not exist");
    }
    const char* const candidates[] = {
        "/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3",
        "/usr/share/sounds/sf2/TimGM6mb.sf2",   "/usr/share/sounds/sf2/FluidR3_GM.sf2",
        "/usr/share/sounds/sf3/FluidR3_GM.sf3",
    };
    for (const char* c : candidates)
        if (Readable(c)) return c;
    return "";
}
#endif

// The synthesiser's output level (its own default is 0.2): with the tunes' channel volumes it
// sets the music about 6 dB under the effects, whose peaks the content keeps at -10.6 dBFS.
constexpr double kMusicGain = 0.71;

#ifndef __EMSCRIPTEN__
// The soundfont's file as the synthesiser reads it, through stdio as its own reader does; every
// read after the program has begun to end fails, so a load in progress stops at its next read.
// The synthesiser is given the font's path behind kFontName: when this reader fails, it tries
// its own reader next, which must not find the file and load the whole font after all.
constexpr char kFontName[] = "whiskerleap-soundfont:";
void* FontOpen(const char* name) {
    const size_t prefix = sizeof kFontName - 1;
    if (std::strncmp(name, kFontName, prefix) != 0) return nullptr;
    return std::fopen(name + prefix, "rb");
}
int FontRead(void* buffer, fluid_long_long_t count, void* file) {
    while (Sq().readsStall && !Sq().abandonLoad)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (Sq().abandonLoad || count < 0) return FLUID_FAILED;
    const size_t n = static_cast<size_t>(count);
    return std::fread(buffer, 1, n, static_cast<FILE*>(file)) == n ? FLUID_OK : FLUID_FAILED;
}
int FontSeek(void* file, fluid_long_long_t offset, int origin) {
    return fseeko(static_cast<FILE*>(file), static_cast<off_t>(offset), origin) == 0 ? FLUID_OK
                                                                                     : FLUID_FAILED;
}
fluid_long_long_t FontTell(void* file) {
    const off_t at = ftello(static_cast<FILE*>(file));
    return at < 0 ? FLUID_FAILED : static_cast<fluid_long_long_t>(at);
}
int FontClose(void* file) {
    return std::fclose(static_cast<FILE*>(file)) == 0 ? FLUID_OK : FLUID_FAILED;
}

// Gives the synthesiser the reader above, ahead of its own: the last loader added is the first
// it asks.
bool UseAbandonableReader(fluid_synth_t* synth, fluid_settings_t* settings) {
    fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
    if (!loader) return false;
    if (fluid_sfloader_set_callbacks(loader, FontOpen, FontRead, FontSeek, FontTell, FontClose) !=
        FLUID_OK) {
        delete_fluid_sfloader(loader);
        return false;
    }
    fluid_synth_add_sfloader(synth, loader);
    return true;
}

#endif

// Builds the synthesiser, with the font when there is one. Without a font it still runs the
// players, so tunes keep their timing and their end notices and are simply not heard.
void Load(std::string path) {
    SeqState& s = Sq();
#ifndef __EMSCRIPTEN__
    YieldToFrames();
#endif
    fluid_settings_t* settings = new_fluid_settings();
    fluid_synth_t* synth = nullptr;
    if (settings) {
        fluid_settings_setnum(settings, "synth.sample-rate", kAudioRate);
        fluid_settings_setnum(settings, "synth.gain", kMusicGain);
        // Samples are read when a preset is first used: a large General MIDI font then costs
        // a fraction of its size in memory and in start-up time.
        fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
        fluid_settings_setstr(settings, "player.timing-source", "sample");
        synth = new_fluid_synth(settings);
    }
#ifdef __EMSCRIPTEN__
    const std::string name = path;
#else
    const std::string name =
        synth && UseAbandonableReader(synth, settings) ? kFontName + path : path;
#endif
    bool fontLoaded = false;
    if (synth && !path.empty())
        fontLoaded = fluid_synth_sfload(synth, name.c_str(), 1) != FLUID_FAILED;
    if (synth && !path.empty() && !fontLoaded && !s.abandonLoad) {
        std::fprintf(stderr, "whiskerleap: cannot load soundfont %s; music is off (%s)\n",
                     path.c_str(), kInstallHint);
    }
    if (!synth && settings) {
        delete_fluid_settings(settings);
        settings = nullptr;
    }
    StartupMark(s.abandonLoad ? "soundfont load given up"
                : fontLoaded  ? "soundfont loaded"
                              : "synthesiser ready without a soundfont");
    std::lock_guard<std::mutex> lock(s.loadMutex);
    s.settings = settings;
    s.synth = synth;
    s.fontLoaded = fontLoaded;
    s.loaded = true;
    s.loadedFlag = true;
    s.loadCv.notify_all();
}

#ifndef __EMSCRIPTEN__
// How long the end of the program waits for a load it has told to give up: a read is the next
// thing a load does in most of its course, but building the presets reads nothing for a while.
constexpr auto kAbandonWait = std::chrono::milliseconds(50);

// Run at exit (registered by SequencerStart). A player who leaves while the font loads is not
// kept waiting: the load's reads fail from now on, its complaints are not shown, and a load
// that has not stopped within kAbandonWait is left to end with the process. Nothing else waits
// for it then: the records it fills are never freed, and it takes no lock the exit needs.
void AbandonLoad() {
    SeqState& s = Sq();
    s.abandonLoad = true;
    fluid_set_log_function(FLUID_ERR, nullptr, nullptr);
    std::unique_lock<std::mutex> lock(s.loadMutex);
    if (!s.loadCv.wait_for(lock, kAbandonWait, [&] { return s.loaded; })) return;
    lock.unlock();
    if (s.loader.joinable()) s.loader.join();
}
#endif

void Notify(Sequence& q, uintptr_t code) {
    if (!q.notifyPending) return;
    q.notifyPending = false;
    if (q.notifyWindow) PostMessage(q.notifyWindow, MM_MCINOTIFY, code, q.deviceId);
}

void DeletePlayer(Sequence& q) {
    if (!q.player) return;
    fluid_player_stop(q.player);
    delete_fluid_player(q.player);
    q.player = nullptr;
}

// Stops a play in progress or waiting to start, keeping its position for a later play.
void Halt(Sequence& q, uintptr_t code) {
    if (q.state == Sequence::Playing && q.player) {
        q.position = fluid_player_get_current_tick(q.player);
        fluid_player_stop(q.player);
    }
    q.state = Sequence::Idle;
    Notify(q, code);
}

void StartPending(fluid_synth_t* synth) {
    for (Sequence* q : Sq().seqs) {
        if (q->state != Sequence::Pending) continue;
        DeletePlayer(*q);
        q->player = new_fluid_player(synth);
        if (!q->player || fluid_player_add_mem(q->player, q->data.data(), q->data.size()) != 0) {
            DeletePlayer(*q);
            q->state = Sequence::Idle;
            Notify(*q, MCI_NOTIFY_FAILURE);
            continue;
        }
        if (q->position > 0) fluid_player_seek(q->player, q->position);
        fluid_player_play(q->player);
        q->state = Sequence::Playing;
    }
}

// A play has ended by itself when its position reaches the file's last tick.
void CheckEnds() {
    for (Sequence* q : Sq().seqs) {
        if (q->state != Sequence::Playing || !q->player) continue;
        const int total = fluid_player_get_total_ticks(q->player);
        const int tick = fluid_player_get_current_tick(q->player);
        const bool done = fluid_player_get_status(q->player) == FLUID_PLAYER_DONE;
        if ((total > 0 && tick >= total) || done) {
            q->totalTicks = total;
            q->position = total;
            q->state = Sequence::Idle;
            Notify(*q, MCI_NOTIFY_SUCCESSFUL);
        }
    }
}

constexpr int kMaxFrames = kMixChunkFrames; // the mixer never asks for more

int16_t ToSample(float v) {
    const float scaled = std::nearbyint(v * 32767.0f);
    return static_cast<int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

// Runs on the mixing thread with the mix lock held.
void MusicRender(int16_t* out, int frames) {
    SeqState& s = Sq();
    if (!s.loadedFlag) {
        const bool waiting = std::any_of(s.seqs.begin(), s.seqs.end(),
                                         [](Sequence* q) { return q->state == Sequence::Pending; });
        // A device keeps playing the effects while the font loads, and so does the mix that
        // follows the real clock in a window without one: no frame waits for the font. The mix
        // that follows the virtual clock (headless, a replay) waits, so that music starts at
        // the same mixed frame in every run.
        if (!waiting || AudioHasDevice() || !PlatformVirtualClock()) {
            std::memset(out, 0, sizeof(int16_t) * 2 * frames);
            return;
        }
        SequencerWaitReady();
    }
    if (!s.synth) {
        for (Sequence* q : s.seqs)
            if (q->state == Sequence::Pending) {
                q->state = Sequence::Idle;
                Notify(*q, MCI_NOTIFY_FAILURE);
            }
        std::memset(out, 0, sizeof(int16_t) * 2 * frames);
        return;
    }
    StartPending(s.synth);
    // Rendered as floats and rounded here: the synthesiser's own 16-bit output adds dither
    // noise, which would keep the mix from ever being silent.
    float left[kMaxFrames], right[kMaxFrames];
    frames = std::min(frames, kMaxFrames);
    fluid_synth_write_float(s.synth, frames, left, 0, 1, right, 0, 1);
    for (int i = 0; i < frames; i++) {
        out[2 * i] = ToSample(left[i]);
        out[2 * i + 1] = ToSample(right[i]);
    }
    CheckEnds();
}

Sequence* Find(const std::string& alias) {
    for (Sequence* q : Sq().seqs)
        if (q->alias == alias) return q;
    return nullptr;
}

// Splits a command into words; a double-quoted word may hold spaces.
bool Split(const char* command, std::vector<std::string>& words) {
    const char* p = command;
    while (*p) {
        if (*p == ' ') {
            p++;
            continue;
        }
        std::string w;
        if (*p == '"') {
            const char* end = std::strchr(p + 1, '"');
            if (!end) return false;
            w.assign(p + 1, end);
            p = end + 1;
            if (*p && *p != ' ') return false;
        } else {
            while (*p && *p != ' ')
                w += *p++;
        }
        words.push_back(w);
    }
    return !words.empty();
}

void Reply(char* reply, unsigned size, const char* text) {
    if (reply && size > 0) std::snprintf(reply, size, "%s", text);
}

uint32_t Open(const std::vector<std::string>& w) {
    if (w.size() != 6 || w[2] != "type" || w[3] != "sequencer" || w[4] != "alias")
        return MCIERR_UNRECOGNIZED_COMMAND;
    // A tune that cannot be read (missing, a folder, a FIFO, too large, a read error) is the
    // missing file the caller already reports.
    std::vector<uint8_t> data;
    std::string why;
    if (!ReadContentFile(w[1].c_str(), kMaxTuneBytes, &data, &why)) {
        ReportRefusedContent(w[1].c_str(), why);
        return MCIERR_FILE_NOT_FOUND;
    }
    if (!IsMidiFile(data)) return MCIERR_INVALID_FILE;
    MixLock lock;
    if (Find(w[5])) return MCIERR_DUPLICATE_ALIAS;
    Sequence* q = new Sequence;
    q->alias = w[5];
    q->tempo = ReadMidiTempoMap(data);
    q->data = TidyMidiForPlayer(data);
    q->deviceId = Sq().nextDeviceId++;
    Sq().seqs.push_back(q);
    return 0;
}

uint32_t Run(const char* command, char* reply, unsigned replySize, WindowHandle window) {
    std::vector<std::string> w;
    if (!command || !Split(command, w)) return MCIERR_UNRECOGNIZED_COMMAND;
    const std::string& verb = w[0];
    if (verb == "open") return Open(w);
    if (w.size() < 2) return MCIERR_UNRECOGNIZED_COMMAND;
    MixLock lock;
    Sequence* q = Find(w[1]);
    const bool known = verb == "capability" || verb == "play" || verb == "seek" || verb == "stop" ||
                       verb == "close";
    if (!known) return MCIERR_UNRECOGNIZED_COMMAND;
    if (!q) return MCIERR_INVALID_DEVICE_NAME;
    if (verb == "capability") {
        const bool wait = w.size() == 5 && w[4] == "wait";
        if ((w.size() != 4 && !wait) || w[2] != "can" || w[3] != "play")
            return MCIERR_UNRECOGNIZED_COMMAND;
        // The file was checked when it was opened. Without a font the tune runs unheard, as
        // it does on a machine whose synthesiser is muted.
        Reply(reply, replySize, "true");
        return 0;
    }
    if (verb == "play") {
        bool fromStart = false, notify = false;
        for (size_t i = 2; i < w.size(); i++) {
            if (w[i] == "notify") {
                notify = true;
            } else if (w[i] == "from" && i + 1 < w.size() && w[i + 1] == "0") {
                fromStart = true;
                i++;
            } else {
                return MCIERR_UNRECOGNIZED_COMMAND;
            }
        }
        Notify(*q, MCI_NOTIFY_SUPERSEDED);
        if (fromStart) {
            if (q->state == Sequence::Playing) Halt(*q, MCI_NOTIFY_SUPERSEDED);
            q->position = 0;
        }
        if (notify && window) {
            q->notifyPending = true;
            q->notifyWindow = window;
        }
        if (q->state == Sequence::Playing) return 0; // goes on from where it is
        if (q->totalTicks >= 0 && q->position >= q->totalTicks) {
            Notify(*q, MCI_NOTIFY_SUCCESSFUL); // nothing left to play
            return 0;
        }
        q->state = Sequence::Pending;
        Reply(reply, replySize, "");
        return 0;
    }
    if (verb == "seek") {
        if (w.size() != 4 || w[2] != "to" || w[3] != "start") return MCIERR_UNRECOGNIZED_COMMAND;
        Halt(*q, MCI_NOTIFY_ABORTED);
        q->position = 0;
        return 0;
    }
    if (w.size() != 2) return MCIERR_UNRECOGNIZED_COMMAND;
    if (verb == "stop") {
        Halt(*q, MCI_NOTIFY_ABORTED);
        return 0;
    }
    Halt(*q, MCI_NOTIFY_ABORTED); // close
    DeletePlayer(*q);
    auto& seqs = Sq().seqs;
    seqs.erase(std::remove(seqs.begin(), seqs.end(), q), seqs.end());
    delete q;
    return 0;
}

void DropAllLocked() {
    for (Sequence* q : Sq().seqs) {
        DeletePlayer(*q);
        delete q;
    }
    Sq().seqs.clear();
}

void Quiet() {
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
}

// How close to a tune's end a skip may take it: the player's own clock, which runs in steps of 64
// samples and whole milliseconds, strays from the tempo map by a frame or so over a minute, so the
// last stretch before an end is always played, and the end found where playing finds it.
constexpr double kSkipEndMarginMs = 200;

// The mixer's skip over the part of a long clock step that nobody hears (with the mix lock
// held): the playing tunes move on through their tempo maps instead of being rendered, so a step's
// cost does not grow with its length. They move by `frames` of the mix, or less when a tune would
// come within kSkipEndMarginMs of its end; returns the frames skipped (0: play the next part).
int64_t FastForward(int64_t frames) {
    SeqState& s = Sq();
    for (const Sequence* q : s.seqs)
        if (q->state == Sequence::Pending) return 0; // it starts in the next played part
    if (!s.loadedFlag || !s.synth) return frames;
    double ms = frames * 1000.0 / kAudioRate;
    bool playing = false;
    for (Sequence* q : s.seqs) {
        if (q->state != Sequence::Playing || !q->player) continue;
        const int total = fluid_player_get_total_ticks(q->player);
        const double toEnd =
            MidiMsBetween(q->tempo, fluid_player_get_current_tick(q->player), total);
        // Not loaded yet, or a timing the map cannot read: played as it is.
        if (total <= 0 || toEnd < 0) return 0;
        ms = std::min(ms, toEnd - kSkipEndMarginMs);
        playing = true;
    }
    if (!playing) return frames;
    const int64_t skipped = static_cast<int64_t>(ms * kAudioRate / 1000);
    if (skipped < kMixChunkFrames) return 0;
    const double skippedMs = skipped * 1000.0 / kAudioRate;
    for (Sequence* q : s.seqs)
        if (q->state == Sequence::Playing && q->player)
            fluid_player_seek(q->player,
                              static_cast<int>(MidiTickAfter(
                                  q->tempo, fluid_player_get_current_tick(q->player), skippedMs)));
    // What sounded when the skip began would go on ringing into the next part's mix.
    fluid_synth_all_sounds_off(s.synth, -1);
    return skipped;
}

} // namespace

void SequencerStart() {
    SeqState& s = Sq();
    {
        std::lock_guard<std::mutex> lock(s.loadMutex);
        if (s.started) return;
        s.started = true;
    }
    Quiet();
    AudioSetMusicRenderer(MusicRender);
    AudioSetMusicSkipper(FastForward);
#ifdef __EMSCRIPTEN__
    // A page has no threads: its soundfont arrives over the network after the first frames and
    // the page loads it between two frames (WebLoadSoundfont); a wait takes what is there.
    s.soundfont = WebSoundfontFile();
#else
    s.soundfont = FindSoundfont();
    if (s.soundfont.empty())
        std::fprintf(stderr, "whiskerleap: no General MIDI soundfont found, music is off (%s)\n",
                     kInstallHint);
    s.readsStall = FaultHit("SoundfontReadStalls");
    s.loader = std::thread(Load, s.soundfont);
    // The program may end before the load has (a test, --frames, a player who leaves at once).
    std::atexit(AbandonLoad);
#endif
}

const char* SequencerSoundfont() {
    SequencerStart();
    return Sq().soundfont.empty() ? nullptr : Sq().soundfont.c_str();
}

bool SequencerWaitReady() {
    SequencerStart();
    SeqState& s = Sq();
#ifdef __EMSCRIPTEN__
    if (!s.loaded) Load(WebSoundfontArrived() ? s.soundfont : "");
    return s.synth != nullptr;
#endif
    std::unique_lock<std::mutex> lock(s.loadMutex);
    s.loadCv.wait(lock, [&] { return s.loaded; });
    if (s.loader.joinable() && s.loader.get_id() != std::this_thread::get_id()) s.loader.join();
    return s.synth && s.fontLoaded;
}

void SequencerReloadForTests(const char* soundfont) {
    SequencerWaitReady();
    SeqState& s = Sq();
    {
        MixLock lock;
        DropAllLocked();
        if (s.synth) delete_fluid_synth(s.synth);
        if (s.settings) delete_fluid_settings(s.settings);
        s.synth = nullptr;
        s.settings = nullptr;
        s.fontLoaded = false;
        s.loaded = false;
        s.loadedFlag = false;
        s.soundfont = Readable(soundfont) ? soundfont : "";
    }
    s.loader = std::thread(Load, s.soundfont);
    SequencerWaitReady();
}

#ifdef __EMSCRIPTEN__
// Called by the page between frames once the synthesiser and the soundfont have arrived.
extern "C" EMSCRIPTEN_KEEPALIVE void WebLoadSoundfont() {
    SequencerStart();
    MixLock lock;
    if (!Sq().loaded) Load(Sq().soundfont);
}
#endif

uint32_t mciSendString(const char* command, char* reply, unsigned replySize, WindowHandle window) {
    if (reply && replySize > 0) reply[0] = 0;
    SeqState& s = Sq();
    if (s.sink) return s.sink(command, reply, replySize, window);
    SequencerStart();
    return Run(command, reply, replySize, window);
}

void HeadlessMciSetSink(MciSink sink) { Sq().sink = std::move(sink); }

// Closes every alias and quiets the synthesiser for the next test; the font stays loaded.
void ResetMciState() {
    SeqState& s = Sq();
    s.sink = nullptr;
    MixLock lock;
    DropAllLocked();
    if (s.loadedFlag && s.synth) fluid_synth_system_reset(s.synth);
}
