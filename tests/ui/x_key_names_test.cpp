// Key bindings named as X names them: what settings.ini holds and the
// options window shows for keys beyond the game's own short list.
#include <gtest/gtest.h>

#include "options/player_settings.h"
#include "ui/x_key_names.h"

namespace mossbrick {
namespace {

// The toolkit's key codes are X key symbols: the keypad's plus, the bracket,
// F13 and a media key have their X names, and read back as the same code.
TEST(XKeyNames, EveryKeyANameAndBack) {
    useXKeyNames();
    struct Case {
        const char* name;
        int key;
    };
    for (const Case& c : {Case{"KP_Add", 0xffab}, Case{"bracketleft", '['}, Case{"F13", 0xffca},
                          Case{"XF86AudioRaiseVolume", 0x1008ff13}, Case{"Left", 0xff51},
                          Case{"space", ' '}, Case{"p", 'p'}}) {
        int key = 0;
        EXPECT_TRUE(keyFromName(c.name, key)) << c.name;
        EXPECT_EQ(key, c.key) << c.name;
        EXPECT_EQ(keyName(c.key), c.name);
    }
    int key = 0;
    for (const char* bad : {"", "Lefty", "NoSymbol", "KP_Addd"})
        EXPECT_FALSE(keyFromName(bad, key)) << bad;
    setKeyNaming({});
}

}  // namespace
}  // namespace mossbrick
