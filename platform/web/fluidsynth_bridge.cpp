// Answers the sequencer's FluidSynth calls in the browser by forwarding them to the synthesiser
// module the page loads beside the game (FluidSynth built for the web, LGPL, a separate and
// replaceable file). Handles are that module's addresses; strings, MIDI data and rendered
// samples are copied between the two memories. Without the module every call fails softly and
// the game plays without music.
#include <emscripten.h>
#include <cstddef>
#include <cstdint>
#include <fluidsynth.h>

namespace {
// The JavaScript below is left as written.
// clang-format off
EM_JS(int, SynthCall, (const char* name, int a, int b, int c), {
    const m = Module.wlSynth;
    if (!m) return 0;
    return m['_' + UTF8ToString(name)](a, b, c);
});
EM_JS(int, SynthCallNum, (const char* name, int a, const char* key, double value), {
    const m = Module.wlSynth;
    if (!m) return -1;
    const kp = Module.wlSynthString(UTF8ToString(key));
    const r = m['_' + UTF8ToString(name)](a, kp, value);
    m._free(kp);
    return r;
});
EM_JS(int, SynthCallStr, (const char* name, int a, const char* str, int c), {
    const m = Module.wlSynth;
    if (!m) return -1;
    const sp = Module.wlSynthString(UTF8ToString(str));
    const r = m['_' + UTF8ToString(name)](a, sp, c);
    m._free(sp);
    return r;
});
EM_JS(int, SynthCallSettingStr, (int settings, const char* key, const char* value), {
    const m = Module.wlSynth;
    if (!m) return -1;
    const kp = Module.wlSynthString(UTF8ToString(key));
    const vp = Module.wlSynthString(UTF8ToString(value));
    const r = m._fluid_settings_setstr(settings, kp, vp);
    m._free(kp);
    m._free(vp);
    return r;
});
EM_JS(int, SynthAddMem, (int player, const void* data, int size), {
    const m = Module.wlSynth;
    if (!m) return -1;
    const p = m._malloc(size);
    m.HEAPU8.set(HEAPU8.subarray(data, data + size), p);
    // The player keeps its own copy of the file when it loads it.
    const r = m._fluid_player_add_mem(player, p, size);
    m._free(p);
    return r;
});
EM_JS(int, SynthWrite, (int synth, int frames, float* left, float* right), {
    const m = Module.wlSynth;
    if (!m) return -1;
    if (!Module.wlSynthBuffers || Module.wlSynthBuffers.frames < frames) {
        if (Module.wlSynthBuffers) m._free(Module.wlSynthBuffers.left);
        const l = m._malloc(frames * 8);
        Module.wlSynthBuffers = {frames: frames, left: l, right: l + frames * 4};
    }
    const b = Module.wlSynthBuffers;
    const r = m._fluid_synth_write_float(synth, frames, b.left, 0, 1, b.right, 0, 1);
    HEAPF32.set(m.HEAPF32.subarray(b.left >> 2, (b.left >> 2) + frames), left >> 2);
    HEAPF32.set(m.HEAPF32.subarray(b.right >> 2, (b.right >> 2) + frames), right >> 2);
    return r;
});
// clang-format on

// Copies a string into the synthesiser module's memory; the caller frees it there.
// The JavaScript below is left as written.
// clang-format off
EM_JS(void, DefineStringCopy, (), {
    Module.wlSynthString = (text) => {
        const bytes = new TextEncoder().encode(text + String.fromCharCode(0));
        const at = Module.wlSynth._malloc(bytes.length);
        Module.wlSynth.HEAPU8.set(bytes, at);
        return at;
    };
});
// clang-format on
struct DefineAtStart {
    DefineAtStart() { DefineStringCopy(); }
} defineAtStart;

int H(const void* handle) { return static_cast<int>(reinterpret_cast<intptr_t>(handle)); }
template <typename T> T* P(int handle) {
    return reinterpret_cast<T*>(static_cast<intptr_t>(handle));
}
} // namespace

extern "C" {
// The module's own log stays quiet unless asked for in its page; nothing to forward.
fluid_log_function_t fluid_set_log_function(int, fluid_log_function_t, void*) { return nullptr; }
fluid_settings_t* new_fluid_settings() {
    return P<fluid_settings_t>(SynthCall("new_fluid_settings", 0, 0, 0));
}
void delete_fluid_settings(fluid_settings_t* s) { SynthCall("delete_fluid_settings", H(s), 0, 0); }
int fluid_settings_setnum(fluid_settings_t* s, const char* name, double val) {
    return SynthCallNum("fluid_settings_setnum", H(s), name, val);
}
int fluid_settings_setint(fluid_settings_t* s, const char* name, int val) {
    return SynthCallStr("fluid_settings_setint", H(s), name, val);
}
int fluid_settings_setstr(fluid_settings_t* s, const char* name, const char* str) {
    return SynthCallSettingStr(H(s), name, str);
}
fluid_synth_t* new_fluid_synth(fluid_settings_t* s) {
    return P<fluid_synth_t>(SynthCall("new_fluid_synth", H(s), 0, 0));
}
void delete_fluid_synth(fluid_synth_t* s) { SynthCall("delete_fluid_synth", H(s), 0, 0); }
int fluid_synth_sfload(fluid_synth_t* s, const char* file, int reset) {
    return SynthCallStr("fluid_synth_sfload", H(s), file, reset);
}
int fluid_synth_system_reset(fluid_synth_t* s) {
    return SynthCall("fluid_synth_system_reset", H(s), 0, 0);
}
int fluid_synth_all_sounds_off(fluid_synth_t* s, int chan) {
    return SynthCall("fluid_synth_all_sounds_off", H(s), chan, 0);
}
// The sequencer always asks for two planar channels from offset 0 with step 1.
int fluid_synth_write_float(fluid_synth_t* s, int len, void* lout, int, int, void* rout, int, int) {
    return SynthWrite(H(s), len, static_cast<float*>(lout), static_cast<float*>(rout));
}
fluid_player_t* new_fluid_player(fluid_synth_t* s) {
    return P<fluid_player_t>(SynthCall("new_fluid_player", H(s), 0, 0));
}
void delete_fluid_player(fluid_player_t* p) { SynthCall("delete_fluid_player", H(p), 0, 0); }
int fluid_player_add_mem(fluid_player_t* p, const void* buffer, size_t len) {
    return SynthAddMem(H(p), buffer, static_cast<int>(len));
}
int fluid_player_play(fluid_player_t* p) { return SynthCall("fluid_player_play", H(p), 0, 0); }
int fluid_player_stop(fluid_player_t* p) { return SynthCall("fluid_player_stop", H(p), 0, 0); }
int fluid_player_seek(fluid_player_t* p, int ticks) {
    return SynthCall("fluid_player_seek", H(p), ticks, 0);
}
int fluid_player_get_status(fluid_player_t* p) {
    return SynthCall("fluid_player_get_status", H(p), 0, 0);
}
int fluid_player_get_current_tick(fluid_player_t* p) {
    return SynthCall("fluid_player_get_current_tick", H(p), 0, 0);
}
int fluid_player_get_total_ticks(fluid_player_t* p) {
    return SynthCall("fluid_player_get_total_ticks", H(p), 0, 0);
}
}
