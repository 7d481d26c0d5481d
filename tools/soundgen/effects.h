// The game's sound effects, each a finished mono signal at 22050 Hz:
// levelled, faded at both ends, ready to be written.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dsp.h"

namespace soundgen {

struct Effect {
    std::string file;  // below data/ of the archive, as the sound list names it
    std::function<Signal()> make;
};

// Every effect of the sound list except the spoken ones.
const std::vector<Effect>& effects();

Signal makeRotateClick();
// weight 0 (one or two tiles landing) to 1 (five or more)
Signal makeThud(double weight);
Signal makeRowSweep();
Signal makeColourChime();
Signal makePointTick();
Signal makeFlashbulb();
Signal makeBleep();
Signal makeGameOverJingle();

// The level and fades every effect ends with.
void finish(Signal& s, double peakDb, double fadeInSeconds, double fadeOutSeconds);

}  // namespace soundgen
