// Writes the C++ source that links the bitmaps of resource scripts into a library, each BMP
// file deflated into one zlib stream (the editors inflate a picture when first drawn), with
// the table that registers them at load time.
// Usage: orva_embed_bitmaps <out.cpp> <script.rc>...
// The output is replaced only when its contents change, so unchanged bitmaps cause no
// recompilation.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <zlib.h>

namespace {

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// `"` then \xHH for every byte, closing and reopening the literal after every 32 bytes.
void appendLiteral(const std::string& bytes, std::string& out) {
    static const char kDigits[] = "0123456789abcdef";
    out.reserve(out.size() + bytes.size() * 4 + bytes.size() / 8 + 4);
    out += '"';
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        out += '\\';
        out += 'x';
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
        if (i % 32 == 31) out += "\"\n\"";
    }
    out += '"';
}

// The whole file as one zlib stream at the highest level: built once, read at every load.
bool deflateFile(const std::string& bytes, std::string& out) {
    uLongf size = compressBound(uLong(bytes.size()));
    out.resize(size);
    if (compress2(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  uLong(bytes.size()), Z_BEST_COMPRESSION) != Z_OK)
        return false;
    out.resize(size);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <out.cpp> <script.rc>...\n", argv[0]);
        return 2;
    }
    const std::string outPath = argv[1];
    // the lines orva_bitmaps_of_scripts (gui/CMakeLists.txt) picks: `<id> BITMAP "<file>"`
    const std::regex bitmapLine("^[ \t]*([0-9]+)[ \t]+BITMAP[ \t]+\"([^\"]+)\".*");
    std::string body, entries;
    int n = 0;
    for (int a = 2; a < argc; ++a) {
        const std::string script = argv[a];
        std::ifstream in(script);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", script.c_str());
            return 1;
        }
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (!std::regex_match(line, m, bitmapLine)) continue;
            const std::string file = folderOf(script) + "/" + m[2].str();
            std::string bytes;
            if (!readFile(file, bytes)) {
                std::fprintf(stderr, "cannot read %s (named by %s)\n", file.c_str(), script.c_str());
                return 1;
            }
            std::string packed;
            if (bytes.empty() || !deflateFile(bytes, packed)) {
                std::fprintf(stderr, "cannot deflate %s\n", file.c_str());
                return 1;
            }
            body += "static const std::uint8_t kBitmap" + std::to_string(n) + "[] =\n";
            appendLiteral(packed, body);
            body += ";\n";
            entries += "    {" + m[1].str() + ", kBitmap" + std::to_string(n) + ", " + std::to_string(packed.size()) +
                       ", " + std::to_string(bytes.size()) + "},\n";
            ++n;
        }
    }
    const std::string table = n == 0 ? "static const EmbeddedBitmap* const kTable = nullptr;\n"
                                     : "static const EmbeddedBitmap kTable[] = {\n" + entries + "};\n";
    const std::string text =
        "// Generated from resource scripts; do not edit.\n#include \"EmbeddedBitmaps.h\"\n\nnamespace {\n" + body +
        table +
        "// Registered while the library is loaded: a library unloaded from a process whose toolkit\n"
        "// outlives it must not leave its table behind.\nstruct Registration {\n"
        "    Registration() { registerEmbeddedBitmaps(kTable, " +
        std::to_string(n) +
        "); }\n    ~Registration() { unregisterEmbeddedBitmaps(kTable); }\n} kRegistration;\n}  // namespace\n";
    std::string existing;
    if (readFile(outPath, existing) && existing == text) return 0;
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return out ? 0 : 1;
}
