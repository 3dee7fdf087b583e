// Bitmap loading and off-screen surfaces shared by the software-rasterised backends.
#include "RasterBitmapImage.h"

#include <cstdint>
#include <new>

#include "BmpDecode.h"
#include "EmbeddedBitmaps.h"
#include "Platform.h"
#include "RasterCanvas.h"

namespace platform {

BitmapImage* loadBitmapResource(int resourceId) {
    std::size_t size = 0;
    const std::uint8_t* file = embeddedBitmapFile(resourceId, size);
    if (!file) return nullptr;
    RasterImage decoded;
    if (!decodeBmp(file, size, decoded)) return nullptr;
    BitmapImage* image = new (std::nothrow) BitmapImage;
    if (image) image->pixels = std::move(decoded);
    return image;
}

void bitmapImageSize(const BitmapImage* image, int& widthPx, int& heightPx) {
    widthPx = image ? image->pixels.width : 0;
    heightPx = image ? image->pixels.height : 0;
}

void destroyBitmapImage(BitmapImage* image) { delete image; }

BitmapImage* enlargedBitmapImage(const BitmapImage* image, int widthPx, int heightPx) {
    if (!image || widthPx <= 0 || heightPx <= 0 || image->pixels.pixels.empty()) return nullptr;
    BitmapImage* enlarged = new (std::nothrow) BitmapImage;
    if (!enlarged) return nullptr;
    const RasterImage& from = image->pixels;
    enlarged->pixels = RasterImage(widthPx, heightPx);
    for (int y = 0; y < heightPx; ++y)
        for (int x = 0; x < widthPx; ++x)
            enlarged->pixels.at(x, y) = from.at(int(std::int64_t(x) * from.width / widthPx),
                                                int(std::int64_t(y) * from.height / heightPx));
    return enlarged;
}

std::unique_ptr<Canvas> createOffscreenCanvas(int widthPx, int heightPx) {
    return std::make_unique<OwningRasterCanvas>(widthPx > 0 ? widthPx : 0, heightPx > 0 ? heightPx : 0);
}

}  // namespace platform
