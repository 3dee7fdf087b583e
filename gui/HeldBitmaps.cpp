/*
 * Each loaded bitmap keeps its reference in a vector until releaseAll releases it and empties the
 * vector.
 */
#include "HeldBitmaps.h"

#include "Bitmap.h"

Bitmap* HeldBitmaps::load(int resourceId) {
    bitmaps.reserve(bitmaps.size() + 1);
    bitmaps.push_back(new Bitmap(resourceId));
    return bitmaps.back();
}

void HeldBitmaps::releaseAll() {
    for (Bitmap* bitmap : bitmaps) bitmap->release();
    bitmaps.clear();
}
