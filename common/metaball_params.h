#pragma once
// The tuning values of the metaball surface that the main window's "xpert"
// sliders change at run time. Plain values, no dependencies: include this
// from anywhere that writes them.
namespace mossbrick {

struct MetaballParams {
    // Edge of one marching cube relative to isoScale; normally 1 / gridSize.
    float cellSize = 0.0625f;
    // Cubes along x and y (the slider offers 2 to 50).
    int gridSize = 16;
    // Edge of the sampled box and scale of the ball layout.
    float isoScale = 1.0f;
    // Threshold of the surface: higher values give thinner bodies.
    float isoValue = 80.0f;

    // The grid size slider sets both values together.
    void setGridSize(int cubes) {
        gridSize = cubes;
        cellSize = cubes > 0 ? 1.0f / static_cast<float>(cubes) : cellSize;
    }
};

}  // namespace mossbrick
