// Injectable failure points, kept by name so each service can add its own without a shared list.
#include "platform/base/faults.h"
#include <cstdlib>
#include <map>
#include <string>

namespace {
// Decides at each named point whether the current pass must fail. Rules come from SetFault or,
// once, from the environment, and both land in one shared map. FaultHit counts each pass, then
// uses up a rule's skips before its failures.
struct FaultRule {
    int skip = 0;
    int times = -1;
};
struct FaultState {
    std::map<std::string, FaultRule> rules;
    std::map<std::string, int> passes;
    bool envRead = false;
};
// Lifetime: the process; tests clear it between cases.
FaultState faults;

void ReadEnvironmentOnce() {
    if (faults.envRead) return;
    faults.envRead = true;
    const char* env = std::getenv("WHISKERLEAP_FAULTS");
    if (!env) return;
    std::string list = env;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        // An empty item, as in "a,,b", is skipped; a named one gets skip 0 and times -1, so it
        // fails on every pass.
        if (end > start) faults.rules[list.substr(start, end - start)] = FaultRule{};
        start = end + 1;
    }
}
} // namespace

void SetFault(const char* point, int skip, int times) {
    ReadEnvironmentOnce();
    faults.rules[point] = FaultRule{skip, times};
}

void ClearFaults() {
    faults.rules.clear();
    faults.passes.clear();
    // Marks the environment as read, or the next call would bring its rules back.
    faults.envRead = true;
}

bool FaultHit(const char* point) {
    ReadEnvironmentOnce();
    faults.passes[point]++;
    auto it = faults.rules.find(point);
    if (it == faults.rules.end()) return false;
    FaultRule& rule = it->second;
    if (rule.skip > 0) {
        rule.skip--;
        return false;
    }
    // With skip 2 and times 1, passes one and two succeed, the third fails and later ones succeed
    // again.
    if (rule.times == 0) return false;
    if (rule.times > 0) rule.times--;
    return true;
}

int FaultPasses(const char* point) {
    auto it = faults.passes.find(point);
    return it == faults.passes.end() ? 0 : it->second;
}
