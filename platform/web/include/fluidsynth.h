/* The part of FluidSynth's interface the sequencer uses, for the browser build: the calls are
 * answered by fluidsynth_bridge.cpp, which forwards them to the separately loaded synthesiser
 * module. Values are FluidSynth 2.3's. */
#pragma once
#include <stddef.h>
#ifdef __cplusplus
extern "C" {
#endif

/* Lets browser code drive a synthesiser that lives in another module's memory. Settings configure
   a synth, which renders the samples and carries the player that feeds it MIDI. The handle types
   stay opaque because their values are addresses in that module, so they may be handed back to
   these calls but not dereferenced here. */
typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_player_t fluid_player_t;
typedef void (*fluid_log_function_t)(int level, const char* message, void* data);

/* Without the module, fluid_player_play still returns 0, equal to FLUID_OK, whereas
   fluid_synth_sfload returns -1. */
#define FLUID_OK (0)
#define FLUID_FAILED (-1)
enum fluid_log_level { FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG };
/* The module's number is passed through unchanged, so the order must match its own: READY is 0,
   DONE is 3. */
enum fluid_player_status {
    FLUID_PLAYER_READY,
    FLUID_PLAYER_PLAYING,
    FLUID_PLAYER_STOPPING,
    FLUID_PLAYER_DONE
};

fluid_log_function_t fluid_set_log_function(int level, fluid_log_function_t fun, void* data);
fluid_settings_t* new_fluid_settings(void);
void delete_fluid_settings(fluid_settings_t* settings);
int fluid_settings_setnum(fluid_settings_t* settings, const char* name, double val);
int fluid_settings_setint(fluid_settings_t* settings, const char* name, int val);
int fluid_settings_setstr(fluid_settings_t* settings, const char* name, const char* str);
fluid_synth_t* new_fluid_synth(fluid_settings_t* settings);
void delete_fluid_synth(fluid_synth_t* synth);
int fluid_synth_sfload(fluid_synth_t* synth, const char* filename, int reset_presets);
int fluid_synth_system_reset(fluid_synth_t* synth);
int fluid_synth_all_sounds_off(fluid_synth_t* synth, int chan);
/* The bridge ignores offsets and increments: len floats are written from index 0 of both lout and
   rout. */
int fluid_synth_write_float(fluid_synth_t* synth, int len, void* lout, int loff, int lincr,
                            void* rout, int roff, int rincr);
fluid_player_t* new_fluid_player(fluid_synth_t* synth);
void delete_fluid_player(fluid_player_t* player);
/* The bytes are copied during the call, so the caller may release buffer afterwards. */
int fluid_player_add_mem(fluid_player_t* player, const void* buffer, size_t len);
int fluid_player_play(fluid_player_t* player);
int fluid_player_stop(fluid_player_t* player);
int fluid_player_seek(fluid_player_t* player, int ticks);
int fluid_player_get_status(fluid_player_t* player);
int fluid_player_get_current_tick(fluid_player_t* player);
int fluid_player_get_total_ticks(fluid_player_t* player);

#ifdef __cplusplus
}
#endif
