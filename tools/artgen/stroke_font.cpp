/*
 * Turns characters into sets of straight line segments and measures how far a point lies from
 * them. Pen paths written as text are parsed once into a table indexed by character code, and the
 * accented letters are put together on request from a table glyph and a parsed accent path.
 * Everything stays in glyph units with y upwards until a text is laid out, where it is scaled,
 * flipped and moved to pixels. The segments are bare centre lines; the width of the pen comes in
 * later, when a painter compares the distance with its radius.
 */
#include "stroke_font.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace artgen {

namespace {

// Each glyph is a small pen path: "M x y" lifts the pen and moves it,
// "L x y" draws a straight line, "A cx cy rx ry from to" draws an elliptic
// arc (angles in degrees, counter-clockwise, from the +x axis), joined to
// the current point when the pen is down. A zero-length "L" makes a dot.
struct GlyphPath {
    char character;
    const char* path;
};

// Pen state carries on from one command to the next, so only M begins a separate stroke. In 'S'
// the upper arc ends at 270 degrees on (3.5, 5) and the lower one starts at 90 degrees on the same
// point, which makes one unbroken curve. An arc whose end angle is below its start angle runs
// clockwise.
constexpr GlyphPath kGlyphPaths[] = {
    {'!', "M3.5 10 L3.5 3.2 M3.5 0.3 L3.5 0.4"},
    {'"', "M2 10 L2 7.2 M5 10 L5 7.2"},
    {'#', "M2.4 0 L3.1 10 M4.9 0 L5.6 10 M0.6 6.6 L7 6.6 M0 3.4 L6.4 3.4"},
    {'$', "A3.5 7.3 3.2 2.2 25 270 A3.5 2.9 3.4 2.2 90 -155 M3.5 10.4 L3.5 -1.2"},
    {'%', "A1.7 8.2 1.5 1.7 0 360 A5.3 1.8 1.5 1.7 0 360 M6.6 10 L0.4 0"},
    {'&', "M7 0 L1.8 6.4 A3.1 8.3 1.5 1.7 215 -30 L0.9 3.1 A2.8 2.4 2.4 2.4 160 330 L6.8 4.2"},
    {'\'', "M3.5 10 L3.5 7.2"},
    {'(', "A6.6 5 3.4 6.2 123 237"},
    {')', "A0.4 5 3.4 6.2 57 -57"},
    {'*', "M3.5 9.2 L3.5 3.2 M0.9 7.7 L6.1 4.7 M0.9 4.7 L6.1 7.7"},
    {'+', "M3.5 8.4 L3.5 1.6 M0.2 5 L6.8 5"},
    {',', "M3.9 0.8 L2.7 -2.2"},
    {'-', "M1 4.2 L6 4.2"},
    {'.', "M3.5 0.3 L3.5 0.4"},
    {'/', "M6.5 10.2 L0.5 -1"},
    {'0', "A3.5 5 3.1 5 0 360 M5.4 8 L1.6 2"},
    {'1', "M1.2 8 L4 10 L4 0 M1.2 0 L6.8 0"},
    {'2', "A3.5 7.1 3.2 2.9 160 -25 L0 0 L7 0"},
    {'3', "A3.5 7.7 3.1 2.3 155 -90 A3.5 2.7 3.4 2.7 90 -155"},
    {'4', "M5.2 0 L5.2 10 L0 2.9 L7 2.9"},
    {'5', "M6.4 10 L1 10 L0.6 5.4 A3.5 3.2 3.4 3.2 140 -150"},
    {'6', "M5.8 10 L1.0 4.4 A3.5 3.2 3.4 3.2 165 525"},
    {'7', "M0 10 L7 10 L2.6 0"},
    {'8', "A3.5 7.6 2.9 2.4 0 360 A3.5 2.6 3.4 2.6 0 360"},
    {'9', "M1.2 0 L6 5.6 A3.5 6.8 3.4 3.2 -15 345"},
    {':', "M3.5 6.4 L3.5 6.5 M3.5 0.3 L3.5 0.4"},
    {';', "M3.8 6.4 L3.8 6.5 M3.9 0.8 L2.7 -2.2"},
    {'<', "M6.5 9 L0.5 5 L6.5 1"},
    {'=', "M0.5 6.5 L6.5 6.5 M0.5 3.5 L6.5 3.5"},
    {'>', "M0.5 9 L6.5 5 L0.5 1"},
    {'?', "A3.5 7.5 3.2 2.5 160 -60 L3.5 3.6 L3.5 2.8 M3.5 0.3 L3.5 0.4"},
    {'@',
     "A3.7 4.6 1.6 2.0 0 360 M5.3 6.6 L5.3 3.1 A6.2 3.1 0.9 1.1 180 360 "
     "A3.5 4.6 3.6 4.9 10 330"},
    {'A', "M0 0 L3.5 10 L7 0 M1.3 3.6 L5.7 3.6"},
    {'B',
     "M0 5.2 L4.2 5.2 A4.2 7.6 2.4 2.4 -90 90 L0 10 L0 0 L4.5 0 A4.5 2.6 2.5 2.6 -90 90 "
     "L4.2 5.2"},
    {'C', "A3.8 5 3.6 5 42 318"},
    {'D', "M0 0 L0 10 L2.6 10 A2.6 5 4.4 5 90 -90 L0 0"},
    {'E', "M7 10 L0 10 L0 0 L7 0 M0 5.2 L5.2 5.2"},
    {'F', "M7 10 L0 10 L0 0 M0 5.2 L5.2 5.2"},
    {'G', "A3.7 5 3.5 5 48 360 L4 5"},
    {'H', "M0 0 L0 10 M7 0 L7 10 M0 5.2 L7 5.2"},
    {'I', "M1.5 10 L5.5 10 M3.5 10 L3.5 0 M1.5 0 L5.5 0"},
    {'J', "M2.5 10 L7 10 M5.6 10 L5.6 3 A3 3 2.6 3 0 -180"},
    {'K', "M0 0 L0 10 M7 10 L0 3.4 M2.4 5.6 L7 0"},
    {'L', "M0 10 L0 0 L6.8 0"},
    {'M', "M0 0 L0 10 L3.5 3.6 L7 10 L7 0"},
    {'N', "M0 0 L0 10 L7 0 L7 10"},
    {'O', "A3.5 5 3.5 5 0 360"},
    {'P', "M0 0 L0 10 L4.4 10 A4.4 7.4 2.6 2.6 90 -90 L0 4.8"},
    {'Q', "A3.5 5 3.5 5 0 360 M4.2 2.6 L7.2 -0.8"},
    {'R', "M0 0 L0 10 L4.4 10 A4.4 7.4 2.6 2.6 90 -90 L0 4.8 M3.6 4.8 L7 0"},
    {'S', "A3.5 7.5 3.3 2.5 25 270 A3.5 2.5 3.5 2.5 90 -155"},
    {'T', "M0 10 L7 10 M3.5 10 L3.5 0"},
    {'U', "M0 10 L0 3.5 A3.5 3.5 3.5 3.5 180 360 L7 10"},
    {'V', "M0 10 L3.5 0 L7 10"},
    {'W', "M0 10 L1.6 0 L3.5 6.4 L5.4 0 L7 10"},
    {'X', "M0 10 L7 0 M0 0 L7 10"},
    {'Y', "M0 10 L3.5 5 L7 10 M3.5 5 L3.5 0"},
    {'Z', "M0 10 L7 10 L0 0 L7 0"},
    {'[', "M5.5 10.5 L2.2 10.5 L2.2 -1.8 L5.5 -1.8"},
    {'\\', "M0.5 10.2 L6.5 -1"},
    {']', "M1.5 10.5 L4.8 10.5 L4.8 -1.8 L1.5 -1.8"},
    {'^', "M0.8 6.8 L3.5 10 L6.2 6.8"},
    {'_', "M0 -1.6 L7 -1.6"},
    {'`', "M2.6 10.2 L4.2 8.4"},
    {'a', "A3.3 3.5 3.2 3.5 0 360 M6.6 7 L6.6 0"},
    {'b', "M0 10 L0 0 M0.1 3.5 A3.5 3.5 3.4 3.5 180 540"},
    {'c', "A3.7 3.5 3.5 3.5 42 318"},
    {'d', "M7 10 L7 0 M6.9 3.5 A3.5 3.5 3.4 3.5 0 360"},
    {'e', "M0.1 3.6 L6.9 3.6 A3.5 3.5 3.4 3.5 0 318"},
    {'f', "M6.6 9.4 A4.6 8 2.1 2 45 180 L2.5 0 M0.4 6.8 L5.8 6.8"},
    {'g', "A3.5 3.6 3.4 3.4 0 360 M6.9 7 L6.9 -0.4 A3.5 -0.4 3.4 2.2 0 -165"},
    {'h', "M0 10 L0 0 M0 3.6 A3.5 3.9 3.5 3.1 180 0 L7 0"},
    {'i', "M1.6 7 L3.6 7 L3.6 0 M1.4 0 L5.8 0 M3.6 9.6 L3.6 9.7"},
    {'j', "M2.2 7 L4.8 7 L4.8 -0.4 A2.4 -0.4 2.4 2.2 0 -180 M4.8 9.6 L4.8 9.7"},
    {'k', "M0 10 L0 0 M6.2 7 L0 2.4 M2.3 4.1 L6.6 0"},
    {'l', "M1.4 10 L3.6 10 L3.6 0 M1.4 0 L5.8 0"},
    {'m', "M0 0 L0 7 M0 5 A1.75 5 1.75 2 180 0 L3.5 0 M3.5 5 A5.25 5 1.75 2 180 0 L7 0"},
    {'n', "M0 0 L0 7 M0 3.6 A3.5 3.9 3.5 3.1 180 0 L7 0"},
    {'o', "A3.5 3.5 3.5 3.5 0 360"},
    {'p', "M0 7 L0 -2.6 M0.1 3.5 A3.5 3.5 3.4 3.5 180 540"},
    {'q', "M7 7 L7 -2.6 M6.9 3.5 A3.5 3.5 3.4 3.5 0 360"},
    {'r', "M0.4 0 L0.4 7 M0.4 3.6 A4.2 3.8 3.8 3.2 180 55"},
    {'s', "A3.5 5.2 3.1 1.8 25 270 A3.5 1.7 3.4 1.7 90 -155"},
    {'t', "M2.6 9.6 L2.6 1.6 A4.6 1.6 2 1.6 180 300 M0.4 7 L6 7"},
    {'u', "M0 7 L0 3.3 A3.5 3.3 3.5 3.3 180 360 M7 7 L7 0"},
    {'v', "M0 7 L3.5 0 L7 7"},
    {'w', "M0 7 L1.7 0 L3.5 5 L5.3 0 L7 7"},
    {'x', "M0 7 L7 0 M0 0 L7 7"},
    {'y', "M0 7 L3.6 0.2 M7 7 L2.4 -2.6"},
    {'z', "M0 7 L7 7 L0 0 L7 0"},
    {'{',
     "M5.6 10.5 A5.6 8.6 1.8 1.9 90 180 L3.8 6 L2.2 4.3 L3.8 2.6 L3.8 0.1 "
     "A5.6 0.1 1.8 1.9 180 270"},
    {'|', "M3.5 10.5 L3.5 -2"},
    {'}',
     "M1.4 10.5 A1.4 8.6 1.8 1.9 90 0 L3.2 6 L4.8 4.3 L3.2 2.6 L3.2 0.1 "
     "A1.4 0.1 1.8 1.9 0 -90"},
    {'~', "M0.4 4.4 A1.9 4.6 1.5 1.4 180 90 A5.1 5.6 1.9 1.8 -120 -55 A5.1 4.6 1.5 1.5 -90 0"},
};

// Reads the path word by word and collects segments in glyph units. Numbers are not checked, so a
// path must be well formed.
std::vector<Segment> parsePath(const char* path) {
    std::vector<Segment> segments;
    std::istringstream in(path);
    bool penDown = false;
    float cx = 0, cy = 0;  // current point
    // Draws from the current point and then moves it there; with the pen still up it only moves.
    auto lineTo = [&](float x, float y) {
        if (penDown) segments.push_back({cx, cy, x, y});
        cx = x, cy = y, penDown = true;
    };
    std::string command;
    while (in >> command) {
        const char c = command[0];
        // The first number is glued to its letter and the others stand apart. With "M 3.5 10" the
        // first number would read as 0 and 3.5 would be taken for y, so generated paths must keep
        // to this form too.
        const float first = std::strtof(command.c_str() + 1, nullptr);
        if (c == 'M' || c == 'L') {
            float y;
            in >> y;
            if (c == 'M') {
                // The pen is down from here on, so an arc after M is joined to this point by a
                // line. In 'f' a short line leads from (6.6, 9.4) to the start of the hook at
                // about (6.08, 9.41).
                cx = first, cy = y, penDown = true;
            } else {
                // A zero-length line is a dot: keep it as a tiny segment.
                if (penDown && cx == first && cy == y) segments.push_back({cx, cy, first, y});
                lineTo(first, y);
            }
        } else if (c == 'A') {
            float ay, rx, ry, from, to;
            in >> ay >> rx >> ry >> from >> to;
            // About one chord per 8 degrees, and at least two: a full circle gets 45, the 114
            // degrees of '(' get 14. The absolute value lets clockwise arcs count the same.
            const int steps = std::max(2, static_cast<int>(std::fabs(to - from) / 8.0f));
            // Both ends are included, so the last chord lands on the end angle and a full turn
            // closes.
            for (int i = 0; i <= steps; ++i) {
                const float angle = (from + (to - from) * i / steps) * 3.14159265f / 180.0f;
                const float x = first + rx * std::cos(angle), y = ay + ry * std::sin(angle);
                // An arc that opens a path has nothing to be joined to; its first point only sets
                // the pen down.
                if (i == 0 && !penDown) {
                    cx = x, cy = y, penDown = true;
                } else {
                    lineTo(x, y);
                }
            }
        }
    }
    return segments;
}

// Built on the first call and kept until the program ends, so references into it stay valid. With
// 256 entries every unsigned char is a valid index, and codes without a path keep an empty list.
const std::array<std::vector<Segment>, 256>& glyphTable() {
    static const std::array<std::vector<Segment>, 256> table = [] {
        std::array<std::vector<Segment>, 256> t;
        for (const GlyphPath& g : kGlyphPaths)
            t[static_cast<unsigned char>(g.character)] = parsePath(g.path);
        return t;
    }();
    return table;
}

enum class Mark { kNone, kDiaeresis, kAcute, kGrave, kCircumflex, kTilde, kCedilla };

// A letter made from the glyph of `base` and one mark; `base` needs a path in the glyph table, or
// only the mark would appear.
struct ExtraLetter {
    char32_t letter;
    char base;
    Mark mark;
};

constexpr ExtraLetter kExtraLetters[] = {
    {U'\u00C4', 'A', Mark::kDiaeresis}, {U'\u00D6', 'O', Mark::kDiaeresis},
    {U'\u00DC', 'U', Mark::kDiaeresis}, {U'\u00E4', 'a', Mark::kDiaeresis},
    {U'\u00F6', 'o', Mark::kDiaeresis}, {U'\u00FC', 'u', Mark::kDiaeresis},
    {U'\u00E0', 'a', Mark::kGrave},     {U'\u00E2', 'a', Mark::kCircumflex},
    {U'\u00E7', 'c', Mark::kCedilla},   {U'\u00E9', 'e', Mark::kAcute},
    {U'\u00E8', 'e', Mark::kGrave},     {U'\u00EA', 'e', Mark::kCircumflex},
    {U'\u00EB', 'e', Mark::kDiaeresis}, {U'\u00EE', 'i', Mark::kCircumflex},
    {U'\u00EF', 'i', Mark::kDiaeresis}, {U'\u00F4', 'o', Mark::kCircumflex},
    {U'\u00F9', 'u', Mark::kGrave},     {U'\u00FB', 'u', Mark::kCircumflex},
    {U'\u00E1', 'a', Mark::kAcute},     {U'\u00ED', 'i', Mark::kAcute},
    {U'\u00F3', 'o', Mark::kAcute},     {U'\u00FA', 'u', Mark::kAcute},
    {U'\u00F1', 'n', Mark::kTilde},     {U'\u00C9', 'E', Mark::kAcute},
    {U'\u00D1', 'N', Mark::kTilde},     {U'\u00C7', 'C', Mark::kCedilla},
    {U'\u00C1', 'A', Mark::kAcute},     {U'\u00CD', 'I', Mark::kAcute},
    {U'\u00D3', 'O', Mark::kAcute},     {U'\u00DA', 'U', Mark::kAcute},
};

// The accent's path between heights `low` and `high`, centred on x.
std::string markPath(Mark mark, float x, float low, float high) {
    // The result is path text for parsePath, with each command letter directly before its first
    // number.
    std::ostringstream path;
    const float mid = (low + high) / 2;
    switch (mark) {
        case Mark::kDiaeresis:
            path << "M" << x - 1.6f << " " << mid << " L" << x - 1.6f << " " << mid + 0.1f << " M"
                 << x + 1.6f << " " << mid << " L" << x + 1.6f << " " << mid + 0.1f;
            break;
        case Mark::kAcute:
            path << "M" << x - 0.9f << " " << low << " L" << x + 1.1f << " " << high;
            break;
        case Mark::kGrave:
            path << "M" << x - 1.1f << " " << high << " L" << x + 0.9f << " " << low;
            break;
        case Mark::kCircumflex:
            path << "M" << x - 1.9f << " " << low << " L" << x << " " << high << " L" << x + 1.9f
                 << " " << low;
            break;
        case Mark::kTilde:
            path << "M" << x - 2.3f << " " << low << " L" << x - 1.1f << " " << high << " L"
                 << x + 1.1f << " " << low << " L" << x + 2.3f << " " << high;
            break;
        case Mark::kCedilla:
            // The cedilla hangs from the baseline, so `low` and `high` play no part in it.
            path << "M" << x << " 0 L" << x << " -0.9 L" << x + 1.2f << " -1.7 L" << x - 0.6f
                 << " -2.5";
            break;
        case Mark::kNone:
            break;
    }
    return path.str();
}

// The undotted i under its accent.
constexpr const char* kDotlessI = "M1.6 7 L3.6 7 L3.6 0 M1.4 0 L5.8 0";

}  // namespace

// Letters with a drawing of their own come first, then the accent table. The list is built anew on
// each call and belongs to the caller.
std::vector<Segment> extraLetterStrokes(char32_t letter) {
    switch (letter) {
        case U'\u00DF':  // ß: a tall stem, its top bowl and a wider lower one
            return parsePath(
                "M0.6 0 L0.6 7.8 A3.1 7.8 2.5 2.2 180 -40 L3.2 5.2 "
                "A3.4 2.6 3.3 2.6 90 -150");
        case U'\u00A1': {  // ¡: the exclamation mark turned, hanging from the x-height
            return parsePath("M3.5 7 L3.5 7.1 M3.5 4.4 L3.5 -2.4");
        }
        case U'\u00BF': {  // ¿: the question mark turned half round
            // This has to be a copy, since the points are changed below and the table's glyph is
            // shared.
            std::vector<Segment> turned = glyphStrokes('?');
            for (Segment& s : turned) {
                // A half turn about (3.5, 3.7): the dot at 0.3 to 0.4 moves up to 7.1 to 7.0, and
                // the top of the bowl at 10 goes down to -2.6, the depth of the descenders.
                s.ax = 7 - s.ax, s.bx = 7 - s.bx;
                s.ay = 7.4f - s.ay, s.by = 7.4f - s.by;
            }
            return turned;
        }
        default:
            break;
    }
    for (const ExtraLetter& e : kExtraLetters) {
        if (e.letter != letter) continue;
        const bool capital = e.base >= 'A' && e.base <= 'Z';
        // An accent above takes the place of the dot on the i, which would otherwise run into it.
        std::vector<Segment> strokes =
            e.base == 'i' && e.mark != Mark::kCedilla ? parsePath(kDotlessI) : glyphStrokes(e.base);
        // The stem of the i stands at 3.6, not in the middle of the grid, and the accent must sit
        // over it.
        float x = e.base == 'i' ? 3.6f : 3.5f;
        // These heights leave the accent clear of lower-case letters, which end at 7.
        float low = 8.3f, high = 9.9f;
        if (capital && e.mark != Mark::kCedilla) {
            // The capital gives up a sixth of its height to the accent.
            for (Segment& s : strokes) s.ay *= 0.82f, s.by *= 0.82f;
            // The capital now ends at 8.2 instead of 10, so an accent from 9.1 leaves a gap of
            // 0.9. Its baseline stays at 0 because only heights are scaled. A capital with a
            // cedilla skips this and keeps its full height.
            low = 9.1f, high = 10.6f;
        }
        const std::vector<Segment> mark = parsePath(markPath(e.mark, x, low, high).c_str());
        strokes.insert(strokes.end(), mark.begin(), mark.end());
        return strokes;
    }
    return {};
}

// Returns a reference into the shared table, so a caller that wants to alter the strokes must copy
// them first.
const std::vector<Segment>& glyphStrokes(unsigned char character) {
    return glyphTable()[character];
}

// Works byte by byte, so a letter of several bytes in UTF-8 draws nothing and takes one advance
// per byte. Subtracting the height from the baseline turns y over: with a unit of 2 and the
// baseline at 20, the bar of 'T' at height 10 lands on pixel row 0.
std::vector<Segment> textSegments(const std::string& text, const TextPlacement& placement) {
    std::vector<Segment> out;
    float x = placement.originX;
    for (unsigned char c : text) {
        for (const Segment& s : glyphStrokes(c)) {
            out.push_back({x + s.ax * placement.unitX, placement.baselineY - s.ay * placement.unitY,
                           x + s.bx * placement.unitX,
                           placement.baselineY - s.by * placement.unitY});
        }
        // Characters without strokes advance as well, which is how a blank makes its gap.
        x += placement.advance;
    }
    return out;
}

// Tries every segment, and paintStrokes calls it for each pixel of its box, so the cost grows with
// box area times segment count; a tight box pays off. With no segments the result is 1e30, which
// reads as far away from everything.
float distanceToStrokes(const std::vector<Segment>& segments, float x, float y) {
    float best = 1e30f;
    for (const Segment& s : segments)
        best = std::min(best, sdSegment(x, y, s.ax, s.ay, s.bx, s.by));
    return best;
}

}  // namespace artgen
