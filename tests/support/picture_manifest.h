// The content's list of pictures (content/pictures/manifest.txt): slot, file and the least size
// the game cuts from each, read by the tests beside the game's own load table (kImageManifest).
#pragma once
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct ContentPicture {
    int slot = -1;
    std::string file; // in data/
    int minWidth = 0, minHeight = 0;
};

// In the manifest's order, which is also the game's load order; empty when it cannot be read.
inline std::vector<ContentPicture> ReadContentPictures() {
    const char* tests = std::getenv("WL_TEST_SOURCE_DIR");
    std::ifstream in(std::string(tests && *tests ? tests : ".") +
                     "/../content/pictures/manifest.txt");
    std::vector<ContentPicture> pictures;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        ContentPicture p;
        std::string script;
        if (words >> p.slot >> p.file >> script >> p.minWidth >> p.minHeight) pictures.push_back(p);
    }
    return pictures;
}
