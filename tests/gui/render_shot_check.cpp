// Counts the pixels of a screenshot (binary PPM) by colour class, inside a
// rectangle: red, green, blue and yellow blocks, and white. Prints
// "red=N green=N blue=N yellow=N white=N" for the screenshot tests.
//
//   render_shot_check FILE.ppm X0 Y0 X1 Y1   (rows counted from the top)
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s FILE.ppm X0 Y0 X1 Y1\n", argv[0]);
        return 2;
    }
    std::FILE* file = std::fopen(argv[1], "rb");
    if (!file) {
        std::perror(argv[1]);
        return 2;
    }
    int width = 0, height = 0, maxValue = 0;
    if (std::fscanf(file, "P6 %d %d %d", &width, &height, &maxValue) != 3 || maxValue != 255) {
        std::fprintf(stderr, "%s: not an 8-bit binary PPM\n", argv[1]);
        return 2;
    }
    std::fgetc(file);  // the single white space after the header
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
    if (std::fread(pixels.data(), 1, pixels.size(), file) != pixels.size()) {
        std::fprintf(stderr, "%s: short image\n", argv[1]);
        return 2;
    }
    std::fclose(file);
    const int x0 = std::atoi(argv[2]), y0 = std::atoi(argv[3]);
    const int x1 = std::atoi(argv[4]), y1 = std::atoi(argv[5]);
    long red = 0, green = 0, blue = 0, yellow = 0, white = 0;
    for (int y = y0; y < y1 && y < height; ++y)
        for (int x = x0; x < x1 && x < width; ++x) {
            const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
            const int r = p[0], g = p[1], b = p[2];
            if (r > 200 && g > 200 && b > 200) ++white;
            if (r > g + 80 && r > b + 80) ++red;
            if (g > r + 80 && g > b + 80) ++green;
            if (b > r + 80 && b > g + 80) ++blue;
            if (r > b + 80 && g > b + 80) ++yellow;
        }
    std::printf("red=%ld green=%ld blue=%ld yellow=%ld white=%ld\n", red, green, blue, yellow,
                white);
    return 0;
}
