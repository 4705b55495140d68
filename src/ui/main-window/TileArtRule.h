#pragma once

namespace nimbrel {

// Whether the sidebar's now-playing tile drops its art to leave the section
// list room: hidden once the list overflows by more than half a point, shown
// again only when the list fits with 64 points to spare, so it never flickers.
class TileArtRule {
public:
    // The list's visible and content heights; zero or less means not measured yet.
    void measured(bool hasPlayer, double visibleHeight, double contentHeight);
    bool showsArt() const { return !withoutArt_; }

private:
    bool withoutArt_ = false;
};

} // namespace nimbrel
