// The base of the VST 3 interface as this suite uses it: scalar types, result codes,
// interface identifiers, FUnknown, the plug-in factory and its class records, the byte
// stream and the host application. Written from the format's public documentation.
//
// Interfaces are C++ classes of pure virtual methods without a virtual destructor, so each
// object's table holds exactly the declared methods in order, as the format requires.
// Methods use the platform's calling convention for the format: __stdcall on Windows (it
// matters on 32-bit Windows only), the default elsewhere. Record layouts use the default
// alignment and are pinned by static_asserts.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
#define ORVA_VST3_CALL __stdcall
#else
#define ORVA_VST3_CALL
#endif

namespace vst3 {

using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;
using char8 = char;
using char16 = char16_t;
using TBool = std::uint8_t;
using tresult = std::int32_t;
using TUID = char[16];
using FIDString = const char8*;
using String128 = char16[128];

// Result codes: Windows uses the COM values, the other platforms small integers.
#if defined(_WIN32)
constexpr tresult kNoInterface = static_cast<tresult>(0x80004002L);
constexpr tresult kResultOk = 0;
constexpr tresult kResultFalse = 1;
constexpr tresult kInvalidArgument = static_cast<tresult>(0x80070057L);
constexpr tresult kNotImplemented = static_cast<tresult>(0x80004001L);
constexpr tresult kInternalError = static_cast<tresult>(0x80004005L);
constexpr tresult kNotInitialized = static_cast<tresult>(0x8000FFFFL);
constexpr tresult kOutOfMemory = static_cast<tresult>(0x8007000EL);
#else
constexpr tresult kNoInterface = -1;
constexpr tresult kResultOk = 0;
constexpr tresult kResultFalse = 1;
constexpr tresult kInvalidArgument = 2;
constexpr tresult kNotImplemented = 3;
constexpr tresult kInternalError = 4;
constexpr tresult kNotInitialized = 5;
constexpr tresult kOutOfMemory = 6;
#endif
constexpr tresult kResultTrue = kResultOk;

// A 128-bit identifier given as four 32-bit words. Its 16 bytes are the words in big-endian
// order, except on Windows, where the first three words follow the COM GUID layout (a
// little-endian 32-bit word, then two little-endian 16-bit halves) so that the identifier's
// text form is the same on every platform.
struct Uid {
    unsigned char bytes[16];

    static constexpr Uid fromWords(uint32 w1, uint32 w2, uint32 w3, uint32 w4) {
        Uid uid{};
#if defined(_WIN32)
        const unsigned char head[8] = {
            byte(w1, 0), byte(w1, 8), byte(w1, 16), byte(w1, 24),
            byte(w2, 16), byte(w2, 24), byte(w2, 0), byte(w2, 8)};
#else
        const unsigned char head[8] = {
            byte(w1, 24), byte(w1, 16), byte(w1, 8), byte(w1, 0),
            byte(w2, 24), byte(w2, 16), byte(w2, 8), byte(w2, 0)};
#endif
        for (int i = 0; i < 8; ++i) uid.bytes[i] = head[i];
        for (int i = 0; i < 4; ++i) {
            uid.bytes[8 + i] = byte(w3, 24 - 8 * i);
            uid.bytes[12 + i] = byte(w4, 24 - 8 * i);
        }
        return uid;
    }
    // The 16 bytes as the interface methods take them.
    const char* tuid() const { return reinterpret_cast<const char*>(bytes); }
    // Whether `other` (16 bytes, as hosts pass them) is this identifier.
    bool matches(const void* other) const;

private:
    static constexpr unsigned char byte(uint32 word, int shift) { return static_cast<unsigned char>(word >> shift); }
};

class FUnknown {
public:
    virtual tresult ORVA_VST3_CALL queryInterface(const TUID iid, void** object) = 0;
    virtual uint32 ORVA_VST3_CALL addRef() = 0;
    virtual uint32 ORVA_VST3_CALL release() = 0;
};
constexpr Uid kFUnknownIid = Uid::fromWords(0x00000000, 0x00000000, 0xC0000000, 0x00000046);

class IPluginBase : public FUnknown {
public:
    virtual tresult ORVA_VST3_CALL initialize(FUnknown* context) = 0;
    virtual tresult ORVA_VST3_CALL terminate() = 0;
};
constexpr Uid kIPluginBaseIid = Uid::fromWords(0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625);

struct PFactoryInfo {
    enum Flags : int32 { kNoFlags = 0, kUnicode = 1 << 4 };
    char8 vendor[64];
    char8 url[256];
    char8 email[128];
    int32 flags;
};

constexpr int32 kManyInstances = 0x7FFFFFFF;

struct PClassInfo {
    TUID cid;
    int32 cardinality;
    char8 category[32];
    char8 name[64];
};

struct PClassInfo2 {
    TUID cid;
    int32 cardinality;
    char8 category[32];
    char8 name[64];
    uint32 classFlags;
    char8 subCategories[128];
    char8 vendor[64];
    char8 version[64];
    char8 sdkVersion[64];
};

struct PClassInfoW {
    TUID cid;
    int32 cardinality;
    char8 category[32];
    char16 name[64];
    uint32 classFlags;
    char8 subCategories[128];
    char16 vendor[64];
    char16 version[64];
    char16 sdkVersion[64];
};

class IPluginFactory : public FUnknown {
public:
    virtual tresult ORVA_VST3_CALL getFactoryInfo(PFactoryInfo* info) = 0;
    virtual int32 ORVA_VST3_CALL countClasses() = 0;
    virtual tresult ORVA_VST3_CALL getClassInfo(int32 index, PClassInfo* info) = 0;
    virtual tresult ORVA_VST3_CALL createInstance(FIDString cid, FIDString iid, void** object) = 0;
};
constexpr Uid kIPluginFactoryIid = Uid::fromWords(0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F);

class IPluginFactory2 : public IPluginFactory {
public:
    virtual tresult ORVA_VST3_CALL getClassInfo2(int32 index, PClassInfo2* info) = 0;
};
constexpr Uid kIPluginFactory2Iid = Uid::fromWords(0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB);

class IPluginFactory3 : public IPluginFactory2 {
public:
    virtual tresult ORVA_VST3_CALL getClassInfoUnicode(int32 index, PClassInfoW* info) = 0;
    virtual tresult ORVA_VST3_CALL setHostContext(FUnknown* context) = 0;
};
constexpr Uid kIPluginFactory3Iid = Uid::fromWords(0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931);

class IBStream : public FUnknown {
public:
    enum SeekMode : int32 { kSeekSet = 0, kSeekCur = 1, kSeekEnd = 2 };
    virtual tresult ORVA_VST3_CALL read(void* buffer, int32 numBytes, int32* numBytesRead) = 0;
    virtual tresult ORVA_VST3_CALL write(void* buffer, int32 numBytes, int32* numBytesWritten) = 0;
    virtual tresult ORVA_VST3_CALL seek(int64 position, int32 mode, int64* result) = 0;
    virtual tresult ORVA_VST3_CALL tell(int64* position) = 0;
};
constexpr Uid kIBStreamIid = Uid::fromWords(0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B);

class IHostApplication : public FUnknown {
public:
    virtual tresult ORVA_VST3_CALL getName(String128 name) = 0;
    virtual tresult ORVA_VST3_CALL createInstance(TUID cid, TUID iid, void** object) = 0;
};
constexpr Uid kIHostApplicationIid = Uid::fromWords(0x58E595CC, 0xDB2D4969, 0x8B6AAF8C, 0x36A664E5);

static_assert(sizeof(TUID) == 16 && sizeof(Uid) == 16, "identifiers are 16 bytes");
static_assert(sizeof(String128) == 256, "String128 is 128 UTF-16 units");
static_assert(sizeof(PFactoryInfo) == 452, "PFactoryInfo layout");
static_assert(sizeof(PClassInfo) == 116, "PClassInfo layout");
static_assert(offsetof(PClassInfo2, classFlags) == 116 && sizeof(PClassInfo2) == 440, "PClassInfo2 layout");
static_assert(offsetof(PClassInfoW, name) == 52 && offsetof(PClassInfoW, classFlags) == 180 &&
                  offsetof(PClassInfoW, vendor) == 312 && sizeof(PClassInfoW) == 696,
              "PClassInfoW layout");

}  // namespace vst3
