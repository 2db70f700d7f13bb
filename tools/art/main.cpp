// hexpop-art: draws every image of the game into the resource root.
//   hexpop-art ASSETS_DIR JPG_SOURCE_DIR [GROUP...]
// GROUP is any of anim, bubbles, background, cells, icons, sheets, ui (all when none is given), so a
// change to one look can be checked without redrawing everything.
#include "AnimParts.h"
#include "Art.h"
#include "MapPath.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace art {

void Output::png(const Canvas& image, const std::string& relative) const { image.savePng(assets / relative); }

void Output::jpg(const Canvas& image, const std::string& relative) const {
    std::filesystem::path file = jpgSources / relative;
    file.replace_extension(".png");
    image.savePng(file);
}

} // namespace art

int main(int argc, char** argv) {
    const std::map<std::string, std::function<void(const art::Output&)>> groups{
        {"anim", art::makeAnimParts},  {"bubbles", art::makeBubbles}, {"background", art::makeMapBackground},
        {"cells", art::makeMapCells}, {"icons", art::makeAppIcons},  {"sheets", art::makeSheets},
        {"ui", art::makeUiKit},
    };
    if (argc == 2 && std::string(argv[1]) == "--path") {
        art::printPathStops();
        return 0;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: hexpop-art ASSETS_DIR JPG_SOURCE_DIR [anim|bubbles|background|cells|icons|sheets|ui ...]\n"
                             "       hexpop-art --path   (prints points on the level map's path)\n");
        return 2;
    }
    art::Output out{argv[1], argv[2]};
    std::vector<std::string> chosen(argv + 3, argv + argc);
    if (chosen.empty())
        for (const auto& [name, make] : groups) chosen.push_back(name);
    try {
        for (const std::string& name : chosen) {
            auto group = groups.find(name);
            if (group == groups.end()) {
                std::fprintf(stderr, "hexpop-art: unknown group %s\n", name.c_str());
                return 2;
            }
            group->second(out);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hexpop-art: %s\n", e.what());
        return 1;
    }
    return 0;
}
