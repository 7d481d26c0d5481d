#include "game/game.h"

#include "common/log.h"
#include "game/key_codes.h"
#include "highscore/highscore_file.h"
#include "options/options.h"
#include "options/variant_tables.h"

namespace mossbrick {

Game::Game(Presentation& view, GameHost& host, bool& demo)
    : view_(view), host_(host), demo_(demo) {}

Game::Game(Presentation& view, GameHost& host, bool& demo,
           const std::filesystem::path& highscoreFile, LoadingProgress& loading)
    : highscores(highscoreFile), view_(view), host_(host), demo_(demo) {
    loadHighscores(highscores, loading);
}

Game::~Game() {
    playfield.reset();
    logConsole("\ngame free'd.");
}

void Game::newGame() {
    playfield.reset();
    playfield = std::make_unique<Playfield>(variantTables.height(options.pheight),
                                            variantTables.width(options.pwidth), view_, &demo_);
    startTime = clockMs();
}

void Game::tick() {
    if (!playfield) return;
    if (!playfield->gameOver) {
        // The computer player acts even while paused.
        if (demo_) player.act(*playfield);
        if (!paused) playfield->step();
        return;
    }
    if (playfield->gameOverStep()) return;
    if (view_.hasParticles()) return;  // let the last explosions play out
    finishGame();
}

void Game::finishGame() {
    if (demo_) {
        startGame(true);
        return;
    }
    // A player's game is scored once; then the field is gone.
    host_.enterHighscore(playfield->score, highscores);
    host_.showMainWindow();
    host_.reloadHighscorePage();
    playfield.reset();
}

bool Game::handleKey(int key) {
    if (!playfield) return false;
    if (!paused) {
        switch (key) {
            case keys::kSpace:
                playfield->toggleDrop();
                return true;
            case keys::kLeft:
                playfield->moveLeft();
                return true;
            case keys::kRight:
                playfield->moveRight();
                return true;
            case keys::kUp:
                playfield->rotate(+1);
                return true;
            case keys::kDown:
                playfield->moveDown();
                return true;
            default:
                break;
        }
    }
    if (key == 'p' || key == 'P') {
        paused = !paused;
        return true;
    }
    if (key == keys::kEscape) {
        host_.showMainWindow();
        return true;
    }
    return false;
}

void Game::startGame(bool demo) {
    demo_ = demo;
    host_.showGameWindow();
    host_.hideMainWindow();
    newGame();
}

}  // namespace mossbrick
