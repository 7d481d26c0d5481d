/*
 * Turns the highscore table into two HTML pages, each built as one string from a template and then
 * written atomically. Both pages share their steps: loggedList filters, logs and sorts the entries
 * of a variant, rowsShown limits them, and rowOf formats each one and adds a link when the replay
 * lookup finds its file. The variant names come from the global variantTables. The table is only
 * read, so a page can be rebuilt at any time.
 */
#include "highscore/highscore_pages.h"

#include <string_view>

#include "common/atomic_file.h"
#include "common/log.h"
#include "common/text_buffer.h"
#include "highscore/row_cells.h"
#include "options/variant_tables.h"

namespace mossbrick {
namespace {

constexpr std::string_view kLastGameTemplate =
    "<HTML><BODY><CENTER><H1>HIGHSCORES</H1>for the last played game.<br><table  "
    "border=1><tr><th colspan=4>$game_variant$</th></tr><tr><th>place</th><th>name</"
    "th><th>score</th><th>date</th></tr>$highscore_data$</table></center></body></html>";

constexpr std::string_view kFullTemplate =
    "<HTML><BODY><CENTER><H1>COMPLETE HIGHSCORE LIST</H1>$highscore_table$</center></body></html>";

// The index counts behind the clamps in playedVariant and the loops in fullPageText: 4 * 3 * 4 * 4
// * 4 = 768 combinations. An entry with an index outside them matches no key there and is left out
// of the full page.
constexpr int kStyles = 4, kTileSets = 3, kLengths = 4, kWidths = 4, kHeights = 4;

// Only the first occurrence of a placeholder is replaced.
void replaceFirst(std::string& text, std::string_view placeholder, std::string_view value) {
    std::size_t at = text.find(placeholder);
    // The inserted value is not searched again, so a player name that contains a placeholder's
    // text stays as it is.
    if (at != std::string::npos) text.replace(at, placeholder.size(), value);
}

std::size_t rowsShown(std::size_t listLength, int rowLimit) {
    if (rowLimit < 0) return listLength;
    // With 3 entries a limit of 10 shows 3; a limit of 0 leaves the headings without rows.
    return std::min(listLength, static_cast<std::size_t>(rowLimit));
}

// The list of one variant, naming every matching entry on the console in
// table order as the table is filtered (the list itself is sorted after).
std::vector<HighscoreEntry> loggedList(const HighscoreTable& table, const VariantKey& key) {
    std::string names;
    std::vector<HighscoreEntry> list = variantList(
        table, key,
        [&names](const HighscoreEntry& entry) { names += "\n" + readText(entry.name); });
    if (!names.empty()) logConsole(names);
    return list;
}

std::string str(std::string_view view) {
    return std::string(view);
}

// The cells of one row, with the "watch" link of its replay.
std::string rowOf(int place, const HighscoreEntry& entry, const ReplayLookup& replays) {
    std::string cells = highscoreRowCells(place, entry);
    // An empty std::function would throw when called, so it is tested before it is asked. The link
    // is relative to the page, which is why the writers look for replays beside the page file.
    if (replays && replays(entry))
        cells += "\n<td><a href=\"" + kReplayFolder.string() + "/" + replayFileName(entry) +
                 "\">watch</a></td>";
    return cells;
}

}  // namespace

VariantKey playedVariant(const Options& record) {
    // The order must follow VariantKey's members, which differs from the order in HighscoreEntry.
    // All five are integers, so a swap would compile and pick another variant's list.
    return {clampIndex(record.game_style, kStyles), clampIndex(record.game_length, kLengths),
            clampIndex(record.tile_style, kTileSets), clampIndex(record.pwidth, kWidths),
            clampIndex(record.pheight, kHeights)};
}

std::string variantDescription(const VariantKey& key) {
    // The name lookups keep the indices inside their tables.
    const GameVariantTables& names = variantTables;
    return str(names.lengthName(key.game_length)) + " " + str(names.styleName(key.game_style)) +
           " with " + str(names.tileSetName(key.tile_style)) + " tiles and a " +
           str(names.widthName(key.pwidth)) + " x " + str(names.heightName(key.pheight)) +
           " playfield";
}

std::string lastGamePageText(const HighscoreTable& table, int rowLimit, const VariantKey& key,
                             const ReplayLookup& replays) {
    std::string page(kLastGameTemplate);
    std::vector<HighscoreEntry> list = loggedList(table, key);

    std::string rows;
    for (std::size_t i = 0; i < rowsShown(list.size(), rowLimit); ++i) {
        // The list is sorted, so the index gives the place. Equal scores still get different
        // places: 50, 80 and 80, added in that order, show the later 80 as 1, the earlier as 2 and
        // the 50 as 3.
        rows += "\n\t<tr>" + rowOf(static_cast<int>(i + 1), list[i], replays) + "</tr>";
    }
    replaceFirst(page, "$game_variant$", variantDescription(key));
    replaceFirst(page, "$highscore_data$", rows);
    return page;
}

std::string fullPageText(const HighscoreTable& table, int rowLimit, LoadingProgress& progress,
                         const ReplayLookup& replays) {
    const GameVariantTables& names = variantTables;
    progress.begin("creating highscore list...");
    progress.setRange(0, kStyles * kTileSets * kLengths * kWidths * kHeights);

    // Each level builds its inner text first and adds its heading only when
    // something was found, so empty levels leave no trace.
    std::string styles;
    for (int s = 0; s < kStyles; ++s) {
        std::string tileSets;
        for (int t = 0; t < kTileSets; ++t) {
            std::string lengths;
            for (int l = 0; l < kLengths; ++l) {
                std::string sizes;
                for (int w = 0; w < kWidths; ++w) {
                    for (int h = 0; h < kHeights; ++h) {
                        // The key takes the length before the tile set, while the loops nest them
                        // the other way round. Each call goes through the whole table, so the page
                        // costs 768 passes.
                        std::vector<HighscoreEntry> list = loggedList(table, {s, l, t, w, h});
                        if (!list.empty()) {
                            // Spacer and heading cells add up to seven columns at every level: 7,
                            // 1 + 6, 2 + 5 and here 3 + 4.
                            sizes +=
                                "\n\t\t\t\t<tr><th colspan=\"3\"></th><th "
                                "colspan=\"4\">playfield-size:" +
                                str(names.widthName(w)) + " x " + str(names.heightName(h)) +
                                "</th></tr>";
                            for (std::size_t i = 0; i < rowsShown(list.size(), rowLimit); ++i) {
                                sizes += "\n\t\t\t\t\t<tr><td colspan=\"3\">" +
                                         rowOf(static_cast<int>(i + 1), list[i], replays) + "</tr>";
                            }
                        }
                        // Empty combinations count too, so that the steps reach the end of the
                        // range.
                        progress.step();
                    }
                }
                if (!sizes.empty()) {
                    lengths += "\n\t\t\t<tr><th colspan=\"2\"></th><th colspan=\"5\">" +
                               str(names.lengthName(l)) + " game</th></tr>" + sizes;
                }
            }
            if (!lengths.empty()) {
                tileSets += "\n\t\t<tr><th></th><th colspan=\"6\">" + str(names.tileSetName(t)) +
                            " tiles</th></tr>" + lengths;
            }
        }
        if (!tileSets.empty()) {
            styles += "\n<p>\n<table border=\"1\">\n\t<tr><th colspan=\"7\">" +
                      str(names.styleName(s)) + "</th></tr>" + tileSets + "\n</table>";
        }
    }
    progress.finish("");

    std::string page(kFullTemplate);
    replaceFirst(page, "$highscore_table$", styles);
    return page;
}

void writeLastGamePage(const HighscoreTable& table, int rowLimit, const Options& record,
                       const std::filesystem::path& file) {
    // The default file name has an empty parent path, so the lookup then uses kReplayFolder as it
    // stands.
    writeFileAtomically(file, lastGamePageText(table, rowLimit, playedVariant(record),
                                               replaysIn(file.parent_path() / kReplayFolder)));
}

void writeFullPage(const HighscoreTable& table, int rowLimit, LoadingProgress& progress,
                   const std::filesystem::path& file) {
    writeFileAtomically(file, fullPageText(table, rowLimit, progress,
                                           replaysIn(file.parent_path() / kReplayFolder)));
}

}  // namespace mossbrick
