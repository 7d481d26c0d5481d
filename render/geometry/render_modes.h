#pragma once
// The renderer's choices as the options record stores them (block_style and
// environment_mapping), by name.
namespace mossbrick {

enum BlockStyle : int {
    kWireframeStyle = 0,
    kFlatStyle = 1,
    kBoxStyle = 2,
    kBeveledBoxStyle = 3,
    kRoundStyle = 4,
    kRoundTubedStyle = 5,
    kMetaballStyle = 6,
};
constexpr int kBlockStyleCount = 7;

enum EnvironmentMapping : int {
    kNoEnvironmentMapping = 0,
    kSphereMapping = 1,
    kCubeMapping = 2,
};
constexpr int kEnvironmentMappingCount = 3;

}  // namespace mossbrick
