#pragma once

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

#include <functional>
#include <string>

// A page of named cells drawn into a PNG: each cell shows one picture (or anything a builder puts
// in it) scaled to fit, with its name under it.
class ContactSheet {
public:
    static constexpr float kCell = 200;
    static constexpr float kPicture = 160;
    static constexpr int kColumns = 8;
    static constexpr int kRows = 6;

    explicit ContactSheet(std::string title);
    // Adds a cell; false when the page is full.
    bool add(const std::string& name, hx::Node* picture);
    bool full() const { return count_ == kColumns * kRows; }
    bool empty() const { return count_ == 0; }
    // Runs `frames` frames (armatures move on), then writes the page.
    bool save(const std::string& path, int frames = 1);

private:
    hx::RefPtr<hx::Node> page_;
    int count_ = 0;
};
