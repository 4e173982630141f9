// The replay planner: plays the real game headless, searches each level for inputs that reach
// its target exactly, and writes replays that clear every level, play the whole game and lose
// it. It steps the game one chosen frame at a time and saves and restores the game's records to
// try moves.
//
// usage: wl_planner GAME_FOLDER OUT_FOLDER
//   GAME_FOLDER holds data/; OUT_FOLDER receives level1.replay ... level4.replay,
//   game.replay and gameover.replay.
//        wl_planner --from REPLAY GAME_FOLDER OUT_FOLDER   goes on from where REPLAY stands
//        wl_planner --gameover GAME_FOLDER OUT_FOLDER      writes gameover.replay only
//        wl_planner --try LEVEL GAME_FOLDER OUT_FOLDER     searches one level, writes nothing
//        wl_planner --verify GAME_FOLDER REPLAY            prints a replay's play trace
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>
#include "game/items.h"
#include "game/levelmap.h"
#include "game/levels.h"
#include "game/player.h"
#include "game/snapshot.h"
#include "game/state.h"
#include "platform/headless/controls.h"
#include "platform/run/clock.h"
#include "platform/base/options.h"
#include "platform/files/replay.h"
#include "shell/extras.h"
#include "shell/shell.h"

namespace {
constexpr uint32_t kStep = 17; // milliseconds a frame: about 59 frames per second

constexpr int kIdleFrames = 10; // written after the last planned frame, before the Escape

// Every frame the game has run so far, in order: the replay being built.
std::vector<FrameInput> history;

FrameInput Input(uint8_t keys) {
    FrameInput in;
    in.tickStep = kStep;
    in.keys = keys;
    return in;
}

bool Step(const FrameInput& in) {
    HeadlessOverrideInput(&in);
    const bool running = RunUntilNextFrame();
    HeadlessOverrideInput(nullptr);
    history.push_back(in);
    return running;
}

// A state the search can go back to, with every frame that led to it and how many of the level's
// waypoints it has passed.
struct Node {
    std::shared_ptr<GameSnapshot> state;
    HeadlessClockState clock;
    std::vector<FrameInput> history;
    size_t waypoint = 0;
};

// How each level's search weighs its route: waypointCost is what each waypoint still ahead
// costs, pointWeight what a point taken is worth and itemCost what each item still needed past
// the last waypoint costs, all in pixels. A waypoint is a foot point on a ledge or plank, passed
// when the cat comes near it, or an item's cell, passed once the item has been taken; itemRows
// add every item of a stretch of a row, in the order given, after the foot points. The routes
// are the ones the levels were designed around (docs/content.md). Level 2's shelf must be
// reached before anything else matters; level 3's high road holds most of its target, so a
// state that took more of it may beat one that hurried past; level 4 is cleared by taking every
// item of one wing and of the floor, so its route is those items.
struct Waypoint {
    int x, y;
    bool item = false;
};
struct ItemRow {
    int row, fromCol, toCol;
};
struct Route {
    double waypointCost, pointWeight, itemCost;
    std::vector<Waypoint> waypoints;
    std::vector<ItemRow> itemRows;
};
const Route kRoutes[kLevelCount] = {
    {0, 20, 0, {}, {}},
    {1e7, 2, 4000, {{3008, 1214}, {2752, 1118}, {3008, 1022}, {2880, 926}}, {}},
    {4000,
     20,
     0,
     {{864, 1118}, {1088, 990}, {1344, 862}, {1664, 766}, {1984, 606}, {2176, 1118}},
     {}},
    {1e7,
     0.5,
     4000,
     {},
     {{7, 53, 46}, {11, 37, 36}, {15, 29, 25}, {19, 17, 16}, {23, 9, 5}, {40, 3, 80}}},
};

// The points of the items that always give the same, largest first (game/items.h).
const std::vector<int> kItemValuesDown = [] {
    std::vector<int> values;
    for (const ItemKind& item : kItems)
        if (FixedItemPoints(item.code)) values.push_back(FixedItemPoints(item.code));
    std::sort(values.rbegin(), values.rend());
    return values;
}();

int ItemValue(int cell) { return FixedItemPoints(cell); }

// The waypoints of the level being played, worked out when its search starts.
std::vector<Waypoint> RouteWaypoints(const Route& route) {
    std::vector<Waypoint> waypoints = route.waypoints;
    const LevelMap& map = LevelMapTable[levelIndex];
    for (const ItemRow& r : route.itemRows) {
        const int step = r.toCol >= r.fromCol ? 1 : -1;
        for (int col = r.fromCol;; col += step) {
            if (ItemValue(map.objectLayer[r.row * kLevelColumns + col]))
                waypoints.push_back({col * 32 + 16, r.row * 32 + 16, true});
            if (col == r.toCol) break;
        }
    }
    return waypoints;
}
std::vector<Waypoint> currentRoute;

bool Reached(const Waypoint& w) {
    if (w.item)
        return LevelMapTable[levelIndex].objectLayer[(w.y / 32) * kLevelColumns + w.x / 32] == 0;
    return std::abs(player.x - w.x) < 48 && std::abs(player.y - w.y) < 24;
}

enum class Outcome { Going, Cleared, LifeLost };

// One move: frames of input decided as they run (a jump waits for its landing).
struct Move {
    const char* name;
    std::function<Outcome(int levelAtStart, int livesAtStart)> run;
};

Outcome Check(int levelAtStart, int livesAtStart) {
    if (levelIndex != levelAtStart) return Outcome::Cleared;
    if (player.lives != livesAtStart || currentScene != Playing) return Outcome::LifeLost;
    return Outcome::Going;
}

Outcome RunFrames(const FrameInput& in, int count, int level, int lives) {
    for (int i = 0; i < count; i++) {
        Step(in);
        const Outcome o = Check(level, lives);
        if (o != Outcome::Going) return o;
    }
    return Outcome::Going;
}

std::vector<Move> Moves() {
    std::vector<Move> moves;
    for (int frames : {2, 6, 20}) {
        moves.push_back({"right", [frames](int l, int v) {
                             return RunFrames(Input(kKeyRight), frames, l, v);
                         }});
        moves.push_back(
            {"left", [frames](int l, int v) { return RunFrames(Input(kKeyLeft), frames, l, v); }});
    }
    for (int charge : {14, 20, 27, 38}) {
        for (uint8_t air : {uint8_t(0), uint8_t(kKeyLeft), uint8_t(kKeyRight)}) {
            // Steer from the release, or rise straight first and steer over a ledge's edge.
            for (int straight : {0, 12}) {
                if (straight && (!air || charge < 27)) continue;
                moves.push_back({"jump", [charge, air, straight](int l, int v) {
                                     Outcome o = RunFrames(Input(kKeyShift), charge, l, v);
                                     if (o != Outcome::Going) return o;
                                     // Let go and steer until the cat stands again.
                                     for (int i = 0; i < 120; i++) {
                                         o = RunFrames(Input(i < straight ? 0 : air), 1, l, v);
                                         if (o != Outcome::Going) return o;
                                         if (i > 3 && player.velocityY == 0 &&
                                             player.jumpsUsed == 0)
                                             break;
                                     }
                                     return o;
                                 }});
            }
        }
    }
    return moves;
}

struct Item {
    int x, y, value;
};

std::vector<Item> FixedItems() {
    std::vector<Item> items;
    const LevelMap& map = LevelMapTable[levelIndex];
    for (int row = 0; row < kLevelRows; row++)
        for (int col = 0; col < kLevelColumns; col++) {
            const int v = ItemValue(map.objectLayer[row * kLevelColumns + col]);
            if (v) items.push_back({col * 32 + 16, row * 32 + 16, v});
        }
    return items;
}

// Whether some of the items make exactly `amount`.
bool Formable(int amount, const std::vector<Item>& items, size_t skip = SIZE_MAX) {
    if (amount < 0) return false;
    std::vector<char> can(amount + 1, 0);
    can[0] = 1;
    for (size_t i = 0; i < items.size(); i++) {
        if (i == skip) continue;
        for (int a = amount; a >= items[i].value; a--)
            if (can[a - items[i].value]) can[a] = 1;
    }
    return can[amount];
}

// Lower is better: the waypoints still ahead, how far the cat is from the next one or, past the
// last, from the nearest item that still fits an exact sum, less what the points taken are worth.
double Score(size_t waypoint, bool* deadEnd) {
    const Route& r = kRoutes[levelIndex % kLevelCount];
    const int remaining = player.target - player.score;
    const std::vector<Item> items = FixedItems();
    *deadEnd = remaining < 0 || !Formable(remaining, items);
    if (*deadEnd) return 1e18;
    double best = 1e9;
    for (size_t i = 0; i < items.size(); i++) {
        if (items[i].value > remaining || !Formable(remaining - items[i].value, items, i)) continue;
        const double d = std::abs(items[i].x - player.x) + 1.5 * std::abs(items[i].y - player.y);
        best = std::min(best, d);
    }
    int needed = 0;
    int left = remaining;
    for (size_t i = 0; i < kItemValuesDown.size() && left > 0;) {
        if (kItemValuesDown[i] <= left) {
            left -= kItemValuesDown[i];
            needed++;
        } else {
            i++;
        }
    }
    // Points are welcome as long as the rest can still be made exactly (dead ends are cut above).
    const std::vector<Waypoint>& route = currentRoute;
    if (waypoint < route.size())
        return r.waypointCost * static_cast<double>(route.size() - waypoint) +
               std::abs(route[waypoint].x - player.x) +
               3.0 * std::abs(route[waypoint].y - player.y) - r.pointWeight * player.score;
    return best + r.itemCost * needed - r.pointWeight * player.score;
}

std::string Key(size_t waypoint) {
    std::string key = std::to_string(waypoint) + ":" + std::to_string(player.x / 8) + "," +
                      std::to_string(player.y / 8) + "," + std::to_string(player.score) + "," +
                      std::to_string(player.maxJumps) + "," + std::to_string(player.maxCharge) +
                      "," + std::to_string(player.bounce != 0);
    return key;
}

void Restore(const Node& n) {
    RestoreGame(*n.state);
    HeadlessRestoreClock(n.clock);
    history = n.history;
}

Node Capture(size_t waypoint) {
    Node n{std::make_shared<GameSnapshot>(), HeadlessSaveClock(), history, waypoint};
    SaveGame(n.state.get());
    return n;
}

// Beam search from the start of the level being played; on success the game stands just after
// the clearing frame and true is returned.
bool ClearLevel() {
    const int level = levelIndex, lives = player.lives;
    const std::vector<Move> moves = Moves();
    std::vector<Node> beam{Capture(0)};
    std::set<std::string> seen{Key(0)};
    currentRoute = RouteWaypoints(kRoutes[level & 3]);
    const std::vector<Waypoint>& route = currentRoute;
    auto advance = [&](size_t w) {
        while (w < route.size() && Reached(route[w]))
            w++;
        return w;
    };
    constexpr size_t kBeamWidth = 60;
    for (int depth = 0; depth < 120; depth++) {
        struct Candidate {
            double score;
            size_t parent;
            size_t move;
        };
        std::vector<Candidate> candidates;
        for (size_t p = 0; p < beam.size(); p++) {
            for (size_t m = 0; m < moves.size(); m++) {
                Restore(beam[p]);
                const Outcome o = moves[m].run(level, lives);
                if (o == Outcome::Cleared) {
                    std::fprintf(stderr, "level %d cleared at depth %d, %zu frames\n", level + 1,
                                 depth, history.size());
                    return true;
                }
                if (o == Outcome::LifeLost) continue;
                bool dead = false;
                const size_t w = advance(beam[p].waypoint);
                const double s = Score(w, &dead);
                if (dead || !seen.insert(Key(w)).second) continue;
                candidates.push_back({s, p, m});
            }
        }
        if (candidates.empty()) break;
        std::sort(candidates.begin(), candidates.end(),
                  [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
        if (candidates.size() > kBeamWidth) candidates.resize(kBeamWidth);
        std::vector<Node> next;
        int bestX = 0, bestY = 0, bestScore = 0;
        for (const Candidate& c : candidates) {
            Restore(beam[c.parent]);
            moves[c.move].run(level, lives);
            next.push_back(Capture(advance(beam[c.parent].waypoint)));
            if (next.size() == 1) bestX = player.x, bestY = player.y, bestScore = player.score;
        }
        beam = std::move(next);
        std::fprintf(stderr, "level %d depth %d best %.0f score %d waypoint %zu x %d y %d\n",
                     level + 1, depth, candidates[0].score, bestScore, beam[0].waypoint, bestX,
                     bestY);
    }
    return false;
}

// Holds the jump key until the scene is the given one (the gates sample it when they open).
bool HoldUntil(int32_t scene, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames; i++) {
        if (currentScene == scene) return true;
        if (!Step(Input(kKeyShift))) return false;
    }
    return currentScene == scene;
}

void WriteReplay(const std::string& path, std::vector<FrameInput> frames) {
    // A few idle frames, then Escape closes the game.
    for (int i = 0; i < kIdleFrames; i++)
        frames.push_back(Input(0));
    frames.push_back(Input(kKeyEscape));
    ReplayWriter out;
    std::string error;
    if (!out.Open(path, &error)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        std::exit(1);
    }
    for (const FrameInput& in : frames)
        out.Write(in);
    if (!out.Close()) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    std::fprintf(stderr, "wrote %s (%zu frames)\n", path.c_str(), frames.size());
}

// Plays a replay file frame by frame as the planner steps the game, printing the play trace, so
// that it can be compared with the game's own --trace=frames of the same replay.
int Verify(const char* path) {
    std::vector<FrameInput> frames;
    std::string error;
    if (!ReadReplayFile(path, &frames, &error)) {
        std::fprintf(stderr, "%s: %s\n", path, error.c_str());
        return 2;
    }
    for (const FrameInput& in : frames) {
        const bool playing = currentScene == Playing;
        const int64_t frame = PlatformFrameNumber();
        if (!Step(in)) break;
        if (playing) std::printf("%s\n", PlayingFrameLine(frame).c_str());
    }
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--verify") {
        if (chdir(argv[2]) != 0) return 1;
        platformOptions.headless = true;
        HeadlessReset();
        if (!StartUp()) return 1;
        return Verify(argv[3]);
    }
    const bool gameOverOnly = argc == 4 && std::string(argv[1]) == "--gameover";
    if (gameOverOnly) {
        argv++;
        argc--;
    }
    // --try LEVEL: search one level started straight from the title (the level number poked in
    // before it starts), to tune its route; writes nothing, since no input reproduces the poke.
    int tryLevel = 0;
    if (argc == 5 && std::string(argv[1]) == "--try") {
        tryLevel = std::atoi(argv[2]);
        argv += 2;
        argc -= 2;
    }
    // --from REPLAY: start from where a replay written earlier stands (before its closing
    // Escape), so that a level's search can be rerun without planning the levels before it.
    std::vector<FrameInput> from;
    if (argc == 5 && std::string(argv[1]) == "--from") {
        std::string error;
        if (!ReadReplayFile(argv[2], &from, &error)) {
            std::fprintf(stderr, "%s: %s\n", argv[2], error.c_str());
            return 2;
        }
        argv += 2;
        argc -= 2;
    }
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: wl_planner [--gameover | --from REPLAY | --try LEVEL] GAME_FOLDER "
                     "OUT_FOLDER\n");
        return 2;
    }
    char resolved[4096];
    const std::string out = realpath(argv[2], resolved) ? resolved : argv[2];
    if (chdir(argv[1]) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    platformOptions.headless = true;
    HeadlessReset();
    if (!StartUp()) return 1;

    if (tryLevel >= 1 && tryLevel <= kLevelCount) {
        if (!HoldUntil(Interlude)) return 1;
        levelIndex = tryLevel - 1;
        if (!HoldUntil(Playing)) return 1;
        return ClearLevel() ? 0 : 1;
    }
    // A written replay ends with the idle frames and the Escape WriteReplay adds: the search
    // goes on from the frame before them, as it did when the replay was written.
    if (!from.empty() && (from.back().keys & kKeyEscape))
        from.resize(from.size() - std::min(from.size(), size_t(kIdleFrames + 1)));
    for (const FrameInput& in : from)
        if (!Step(in)) return 1;
    if (!HoldUntil(Playing)) return 1;
    const GameSnapshot levelOneStart = [] {
        GameSnapshot s;
        SaveGame(&s);
        return s;
    }();
    const HeadlessClockState levelOneClock = HeadlessSaveClock();
    const size_t levelOneHistory = history.size();

    for (int level = levelIndex; level < kLevelCount && !gameOverOnly; level++) {
        if (!ClearLevel()) {
            std::fprintf(stderr, "no route found for level %d\n", level + 1);
            return 1;
        }
        WriteReplay(out + "/level" + std::to_string(level + 1) + ".replay", history);
        if (!HoldUntil(level < kLevelCount - 1 ? Playing : Ending1)) return 1;
    }
    if (!gameOverOnly) {
        if (!HoldUntil(Title, 4000)) return 1;
        WriteReplay(out + "/game.replay", history);
    }

    if (!from.empty()) return 0; // the game over starts at level 1, which --from skipped
    // From the first level's start: stand still until the countdown takes every life.
    RestoreGame(levelOneStart);
    HeadlessRestoreClock(levelOneClock);
    history.resize(levelOneHistory);
    while (player.lives > 0) {
        const uint8_t keys = currentScene == Playing ? 0 : kKeyShift;
        if (!Step(Input(keys)) || history.size() > 100000) return 1;
    }
    if (!HoldUntil(Title)) return 1;
    WriteReplay(out + "/gameover.replay", history);
    return 0;
}
