#pragma once
// stunt-merge --make-icons DIR: renders every player car model offscreen, one after
// another on a lit stage, into DIR/<model name>.png (the collection's tile icons).
#include <string>

struct IconOptions {
    std::string folder;
    std::string assetDir;  // empty: the shipped assets
    int size = 128;        // pixels, square
};

// The process exit code: 0 when every model was written, 1 otherwise (no offscreen
// GPU, a missing model template, a folder that cannot be written).
int MakeIcons(const IconOptions& options);
