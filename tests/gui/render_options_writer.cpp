// Writes an options.dat for the screenshot tests: the "medium computer"
// preset with the block style and switches given on the command line, so
// the game starts without its speed question.
//
//   render_options_writer FILE STYLE [name=value ...]
// names: backface_culling, background, draw_skybox, swing_playfield, tiles_preview, music,
// textured_blocks, lighting, blur, visualfx, alpha_blending,
// landing_particles (each 0 or 1),
// environment_mapping (0..2), particles (a count).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <utility>

#include "options/options.h"
#include "options/options_file.h"

namespace {

using mossbrick::Options;

const std::pair<const char*, bool Options::*> kSwitches[] = {
    {"backface_culling", &Options::backface_culling},
    {"background", &Options::background},
    {"draw_skybox", &Options::draw_skybox},
    {"swing_playfield", &Options::swing_playfield},
    {"tiles_preview", &Options::tiles_preview},
    {"music", &Options::music},
    {"textured_blocks", &Options::textured_blocks},
    {"lighting", &Options::lighting},
    {"blur", &Options::blur},
    {"visualfx", &Options::visualfx},
    {"alpha_blending", &Options::alpha_blending},
    {"landing_particles", &Options::landing_particles},
};
const std::pair<const char*, std::int32_t Options::*> kNumbers[] = {
    {"environment_mapping", &Options::environment_mapping},
    {"particles", &Options::particles},
};

}  // namespace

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
        const std::string name = arg.substr(0, eq);
        const int number = std::atoi(arg.c_str() + eq + 1);
        bool known = false;
        for (const auto& [switchName, member] : kSwitches)
            if (name == switchName) {
                record.*member = number != 0;
                known = true;
            }
        for (const auto& [numberName, member] : kNumbers)
            if (name == numberName) {
                record.*member = number;
                known = true;
            }
        if (!known) {
            std::cerr << "unknown option: " << name << "\n";
            return 2;
        }
    }
    return saveOptions(record, argv[1]) ? 0 : 1;
}
