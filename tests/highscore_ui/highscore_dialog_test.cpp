// The highscore dialog on a real X server: every way out of its loop and the
// inputs held to what an entry keeps.
#include <gtest/gtest.h>

#include <functional>

#include "highscore_ui/highscore_dialog.h"

// FLTK after GoogleTest: its X11 headers define macros such as None.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>

#include "tests/ui/fltk_events.h"

namespace mossbrick {
namespace {

// Runs the dialog and, `delay` seconds after it shows, does `act` to it from
// the toolkit's loop, as a player's click would.
HighscoreAnswer answerWith(HighscoreDialog& dialog, std::function<void(HighscoreDialog&)> act,
                           double delay = 0.05) {
    struct Pending {
        HighscoreDialog* dialog;
        std::function<void(HighscoreDialog&)> act;
        bool gaveUp = false;
    } pending{&dialog, std::move(act)};
    Fl::add_timeout(
        delay,
        [](void* data) {
            auto* p = static_cast<Pending*>(data);
            p->act(*p->dialog);
        },
        &pending);
    // A dialog that ignored what `act` did would wait for ever: it is
    // hidden after a while, which reads as "cancel".
    auto giveUp = [](void* data) {
        auto* p = static_cast<Pending*>(data);
        p->gaveUp = true;
        p->dialog->hide();
    };
    Fl::add_timeout(5.0, giveUp, &pending);
    HighscoreAnswer answer = dialog.run();
    Fl::remove_timeout(giveUp, &pending);
    EXPECT_FALSE(pending.gaveUp) << "the dialog took no answer";
    EXPECT_FALSE(dialog.shown()) << "the dialog is hidden when the loop ends";
    return answer;
}

TEST(HighscoreDialog, EveryWayOutOfTheLoop) {
    struct Case {
        const char* what;
        std::function<void(HighscoreDialog&)> act;
        HighscoreAnswer answer;
    };
    const std::vector<Case> cases = {
        {"ok", [](HighscoreDialog& d) { d.okButton->do_callback(); }, HighscoreAnswer::kOk},
        {"upload", [](HighscoreDialog& d) { d.uploadButton->do_callback(); },
         HighscoreAnswer::kUpload},
        {"cancel", [](HighscoreDialog& d) { d.cancelButton->do_callback(); },
         HighscoreAnswer::kCancel},
        // The window's close button (or Escape) runs the window's callback.
        {"closed", [](HighscoreDialog& d) { d.do_callback(); }, HighscoreAnswer::kCancel},
        {"hidden", [](HighscoreDialog& d) { d.hide(); }, HighscoreAnswer::kCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HighscoreDialog dialog({"ann", "", "", ""});
        EXPECT_EQ(answerWith(dialog, c.act), c.answer);
    }
}

// The keyboard alone: the name field has it when the dialog shows, with the
// prefilled name selected, so typing replaces it; Return is "ok", Escape
// "cancel". A key still coming from the game as the dialog opens (a drop
// with space) is not typed.
TEST(HighscoreDialog, TypingReplacesTheNameAndReturnConfirms) {
    auto type = [](HighscoreDialog& d, std::string_view text) {
        for (char c : text) testing::key(d, static_cast<unsigned char>(c), std::string_view(&c, 1));
    };
    const double afterGuard = kHighscoreKeyGuardSeconds + 0.1;
    {
        HighscoreDialog dialog({"your nickname", "me@example.org", "", ""});
        Fl::add_timeout(
            0.01,
            [](void* d) {
                testing::key(*static_cast<HighscoreDialog*>(d), ' ', " ");
                testing::key(*static_cast<HighscoreDialog*>(d), FL_Enter);
            },
            &dialog);
        const HighscoreAnswer answer = answerWith(
            dialog,
            [&](HighscoreDialog& d) {
                EXPECT_EQ(Fl::focus(), d.nameInput);
                type(d, "Bob");
                testing::key(d, FL_Enter);
            },
            afterGuard);
        EXPECT_EQ(answer, HighscoreAnswer::kOk);
        EXPECT_EQ(dialog.identity().name, "Bob");
        EXPECT_EQ(dialog.identity().email, "me@example.org");
    }
    {
        HighscoreDialog dialog({"ann", "", "", ""});
        EXPECT_EQ(answerWith(
                      dialog, [&](HighscoreDialog& d) { testing::key(d, FL_Escape); }, afterGuard),
                  HighscoreAnswer::kCancel);
    }
}

TEST(HighscoreDialog, ShowsTheIdentityAndTakesNoMoreThanAnEntryHolds) {
    HighscoreDialog dialog({std::string(18, 'n') + "é", std::string(200, 'e'), "", "x"});
    EXPECT_EQ(std::string(dialog.nameInput->value()), std::string(18, 'n'));
    EXPECT_EQ(std::string(dialog.emailInput->value()), std::string(149, 'e'));

    // Typing goes through the same limit.
    dialog.nameInput->value("");
    dialog.nameInput->insert(std::string(30, 'z').c_str());
    dialog.linkInput->insert(std::string(300, 'l').c_str());
    const PlayerIdentity typed = dialog.identity();
    EXPECT_EQ(typed.name, std::string(19, 'z'));
    EXPECT_EQ(typed.link.size(), 149u);
    EXPECT_EQ(typed.avatar, "");
}

}  // namespace
}  // namespace mossbrick
