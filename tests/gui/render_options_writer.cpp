// Writes an options.dat for the screenshot tests: the "medium computer"
// preset with the block style and switches given on the command line, so
// the game starts without its speed question.
//
//   render_options_writer FILE STYLE [name=value ...]
// names: backface_culling, background, draw_skybox, swing_playfield,
// textured_blocks, lighting (each 0 or 1).
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "options/options.h"
#include "options/options_file.h"

int main(int argc, char** argv) {
    using namespace mossbrick;
    if (argc < 3) {
        std::cerr << "usage: " << argv[0] << " FILE STYLE [name=value ...]\n";
        return 2;
    }
    Options record;
    applyPreset(record, 2);
    record.block_style = std::atoi(argv[2]);
    for (int i = 3; i < argc; ++i) {
        std::string arg = argv[i];
        auto eq = arg.find('=');
        if (eq == std::string::npos) {
            std::cerr << "not name=value: " << arg << "\n";
            return 2;
        }
        std::string name = arg.substr(0, eq);
        bool value = std::atoi(arg.c_str() + eq + 1) != 0;
        if (name == "backface_culling")
            record.backface_culling = value;
        else if (name == "background")
            record.background = value;
        else if (name == "draw_skybox")
            record.draw_skybox = value;
        else if (name == "swing_playfield")
            record.swing_playfield = value;
        else if (name == "textured_blocks")
            record.textured_blocks = value;
        else if (name == "lighting")
            record.lighting = value;
        else {
            std::cerr << "unknown option: " << name << "\n";
            return 2;
        }
    }
    return saveOptions(record, argv[1]) ? 0 : 1;
}
