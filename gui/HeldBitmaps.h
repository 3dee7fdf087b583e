// Bitmaps an editor loads and gives up together: each keeps the reference it was loaded
// with until releaseAll (or the holder's end). [ui-thread]
#pragma once

#include <vector>

class Bitmap;

class HeldBitmaps {
public:
    HeldBitmaps() = default;
    ~HeldBitmaps() { releaseAll(); }
    HeldBitmaps(const HeldBitmaps&) = delete;
    HeldBitmaps& operator=(const HeldBitmaps&) = delete;

    // Loads resource `resourceId` and holds it. Out of memory it throws before the bitmap
    // exists, so nothing is left unheld.
    Bitmap* load(int resourceId);
    void releaseAll();

private:
    std::vector<Bitmap*> bitmaps;
};
