// A shared object is judged from its bytes before the loader maps it: the libraries the build
// makes pass; every shorter copy, and the damage that would send the loader past its segments,
// is refused with what is wrong; no damage makes the check itself misbehave.
#include "platform/shared_object_check.h"

#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/flip_bits.h"
#include "support/test_paths.h"

namespace nv7 {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    Bytes bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

Bytes ReadLibrary(const char* name) {
    return ReadFile(std::filesystem::path(nv7::test::WorldLibraryDir()) / name);
}

template <class T>
T Get(const Bytes& b, std::size_t at) {
    T v;
    std::memcpy(&v, b.data() + at, sizeof v);
    return v;
}

template <class T>
void Put(Bytes& b, std::size_t at, const T& v) {
    std::memcpy(b.data() + at, &v, sizeof v);
}

// Where the parts of an intact library lie in its file, for the damage below.
struct Layout {
    ElfW(Ehdr) header{};
    std::vector<std::size_t> phdrs;  // file offsets of the program headers
    std::vector<std::size_t> shdrs;
    std::size_t dynamic = 0;       // file offset of the dynamic section
    std::size_t dynamicCount = 0;  // its entries up to its null entry
    std::vector<ElfW(Phdr)> loads;

    explicit Layout(const Bytes& b) : header(Get<ElfW(Ehdr)>(b, 0)) {
        for (int i = 0; i < header.e_phnum; ++i) {
            const std::size_t at = header.e_phoff + i * sizeof(ElfW(Phdr));
            phdrs.push_back(at);
            const auto p = Get<ElfW(Phdr)>(b, at);
            if (p.p_type == PT_LOAD) loads.push_back(p);
            if (p.p_type == PT_DYNAMIC) dynamic = p.p_offset;
        }
        for (int i = 0; i < header.e_shnum; ++i)
            shdrs.push_back(header.e_shoff + i * sizeof(ElfW(Shdr)));
        while (Get<ElfW(Dyn)>(b, dynamic + dynamicCount * sizeof(ElfW(Dyn))).d_tag != DT_NULL)
            ++dynamicCount;
    }
    // The file offset of a dynamic entry of that tag.
    std::optional<std::size_t> Entry(const Bytes& b, ElfW(Sxword) tag) const {
        for (std::size_t i = 0; i < dynamicCount; ++i) {
            const std::size_t at = dynamic + i * sizeof(ElfW(Dyn));
            if (Get<ElfW(Dyn)>(b, at).d_tag == tag) return at;
        }
        return std::nullopt;
    }
    // The file offset of a loaded address.
    std::size_t FileOf(ElfW(Addr) vaddr) const {
        for (const auto& p : loads) {
            if (vaddr >= p.p_vaddr && vaddr < p.p_vaddr + p.p_filesz)
                return p.p_offset + (vaddr - p.p_vaddr);
        }
        ADD_FAILURE() << "no segment holds " << vaddr;
        return 0;
    }
    ElfW(Addr) ValueOf(const Bytes& b, ElfW(Sxword) tag) const {
        const std::optional<std::size_t> at = Entry(b, tag);
        EXPECT_TRUE(at.has_value()) << tag;
        return at ? Get<ElfW(Dyn)>(b, *at).d_un.d_ptr : 0;
    }
};

class SharedObjectCheckTest : public ::testing::Test {
protected:
    Bytes world_ = ReadLibrary("World0.DLL");
};

TEST_F(SharedObjectCheckTest, TheLibrariesTheBuildMakesPass) {
    for (const char* name :
         {"World0.DLL", "World1.DLL", "PartialWorld.DLL", "MarkerWorld.DLL", "CrashingWorld.DLL"}) {
        const Bytes bytes = ReadLibrary(name);
        ASSERT_FALSE(bytes.empty()) << name;
        EXPECT_EQ(platform::SharedObjectProblem(bytes), "") << name;
    }
}

// Every library this test program runs with (the C and C++ libraries, SDL, FFmpeg, FreeType, the
// sanitizers' runtime): what the system's loader loaded, the check must pass.
TEST_F(SharedObjectCheckTest, TheLibrariesOfThisProcessPass) {
    std::vector<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] == '/')
                static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name);
            return 0;
        },
        &paths);
    ASSERT_GE(paths.size(), 3u);
    // The loader's own file is a shared object too, one the check must also take.
    for (const std::string& path : paths)
        EXPECT_EQ(platform::SharedObjectProblem(ReadFile(path)), "") << path;
}

// A copy cut short anywhere is refused: every 64 bytes, and at each edge of every section and
// segment.
TEST_F(SharedObjectCheckTest, EveryCopyCutShortIsRefused) {
    ASSERT_GT(world_.size(), 4096u);
    const Layout layout(world_);
    std::set<std::size_t> lengths;
    for (std::size_t n = 0; n < world_.size(); n += 64)
        lengths.insert(n);
    auto edges = [&](std::size_t from, std::size_t size) {
        for (const std::size_t e : {from, from + size}) {
            for (const std::size_t n : {e - 1, e, e + 1}) {
                if (n < world_.size()) lengths.insert(n);
            }
        }
    };
    for (const std::size_t at : layout.phdrs) {
        const auto p = Get<ElfW(Phdr)>(world_, at);
        edges(p.p_offset, p.p_filesz);
    }
    for (const std::size_t at : layout.shdrs) {
        const auto s = Get<ElfW(Shdr)>(world_, at);
        if (s.sh_type != SHT_NOBITS) edges(s.sh_offset, s.sh_size);
    }
    lengths.insert(world_.size() - 1);
    for (const std::size_t n : lengths) {
        const Bytes cut(world_.begin(), world_.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_NE(platform::SharedObjectProblem(cut), "") << "cut to " << n << " bytes";
    }
}

// What the loader would follow out of the file or its segments is refused, each with its reason.
TEST_F(SharedObjectCheckTest, DamageTheLoaderWouldFollowIsRefused) {
    const Layout l(world_);
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        const char* reason;
    };
    auto phdrOf = [&](Bytes& b, Elf64_Word type) -> std::size_t {
        for (const std::size_t at : l.phdrs)
            if (Get<ElfW(Phdr)>(b, at).p_type == type) return at;
        ADD_FAILURE() << "no segment of type " << type;
        return l.phdrs[0];
    };
    auto setField = [](Bytes& b, std::size_t at, auto member, auto value) {
        auto p = Get<ElfW(Phdr)>(b, at);
        p.*member = value;
        Put(b, at, p);
    };
    auto setDynamic = [&](Bytes& b, ElfW(Sxword) tag, ElfW(Xword) value) {
        const std::size_t at = *l.Entry(b, tag);
        auto d = Get<ElfW(Dyn)>(b, at);
        d.d_un.d_val = value;
        Put(b, at, d);
    };
    const Case cases[] = {
        {"not ELF", [](Bytes& b) { b[1] = 'X'; }, "not an ELF file"},
        {"another class", [](Bytes& b) { b[EI_CLASS] = ELFCLASS32; }, "of this machine"},
        {"another machine",
         [](Bytes& b) {
             auto h = Get<ElfW(Ehdr)>(b, 0);
             h.e_machine = EM_ARM;
             Put(b, 0, h);
         },
         "of this machine"},
        {"a program",
         [&](Bytes& b) {
             auto h = Get<ElfW(Ehdr)>(b, 0);
             h.e_type = ET_EXEC;
             Put(b, 0, h);
         },
         "not a shared object"},
        {"program headers past the end",
         [](Bytes& b) {
             auto h = Get<ElfW(Ehdr)>(b, 0);
             h.e_phoff = b.size() - 8;
             Put(b, 0, h);
         },
         "program headers"},
        {"program headers overflowing",
         [](Bytes& b) {
             auto h = Get<ElfW(Ehdr)>(b, 0);
             h.e_phoff = ~ElfW(Off){0} - 63;
             Put(b, 0, h);
         },
         "program header"},
        {"section headers past the end",
         [](Bytes& b) {
             auto h = Get<ElfW(Ehdr)>(b, 0);
             h.e_shnum = 0x7fff;
             Put(b, 0, h);
         },
         "section header"},
        {"a segment past the end",
         [&](Bytes& b) { setField(b, phdrOf(b, PT_LOAD), &ElfW(Phdr)::p_filesz, b.size() + 1); },
         "past the end of the file"},
        {"a segment's size overflowing",
         [&](Bytes& b) {
             setField(b, l.phdrs.back(), &ElfW(Phdr)::p_offset, ~ElfW(Off){0} - 3);
             setField(b, l.phdrs.back(), &ElfW(Phdr)::p_filesz, ElfW(Xword){16});
         },
         "past the end of the file"},
        {"more in the file than in memory",
         [&](Bytes& b) {
             const std::size_t at = phdrOf(b, PT_LOAD);
             setField(b, at, &ElfW(Phdr)::p_memsz, Get<ElfW(Phdr)>(b, at).p_filesz - 1);
         },
         "is damaged"},
        {"segments out of order",
         [&](Bytes& b) {
             std::size_t second = 0;
             int seen = 0;
             for (const std::size_t at : l.phdrs)
                 if (Get<ElfW(Phdr)>(b, at).p_type == PT_LOAD && ++seen == 2) second = at;
             setField(b, second, &ElfW(Phdr)::p_vaddr, ElfW(Addr){0});
             setField(b, second, &ElfW(Phdr)::p_offset, ElfW(Off){0});
         },
         "before or over"},
        {"no dynamic section",
         [&](Bytes& b) {
             setField(b, phdrOf(b, PT_DYNAMIC), &ElfW(Phdr)::p_type, Elf64_Word{PT_NULL});
         },
         "dynamic section"},
        {"the dynamic section outside the segments",
         [&](Bytes& b) {
             setField(b, phdrOf(b, PT_DYNAMIC), &ElfW(Phdr)::p_vaddr, ElfW(Addr){0x7fff0000});
         },
         "dynamic section lies outside"},
        {"a dynamic section without its end",
         [&](Bytes& b) {
             const std::size_t end = l.dynamic + l.dynamicCount * sizeof(ElfW(Dyn));
             const std::size_t stop = l.dynamic + Get<ElfW(Phdr)>(b, phdrOf(b, PT_DYNAMIC)).p_memsz;
             for (std::size_t at = end; at < stop; at += sizeof(ElfW(Dyn)))
                 Put(b, at, ElfW(Dyn){DT_DEBUG, {0}});
         },
         "no end"},
        {"a string table larger than its segment",
         [&](Bytes& b) { setDynamic(b, DT_STRSZ, 0x10000000); }, "string table"},
        {"relocations without their entry size", [&](Bytes& b) { setDynamic(b, DT_RELAENT, 12); },
         "entry size"},
        {"relocations outside the segments", [&](Bytes& b) { setDynamic(b, DT_RELA, 0x7fff0000); },
         "relocations lie outside"},
        {"a relocation writing into read-only data",
         [&](Bytes& b) {
             const std::size_t at = l.FileOf(l.ValueOf(b, DT_RELA));
             auto r = Get<ElfW(Rela)>(b, at);
             r.r_offset = l.ValueOf(b, DT_STRTAB);
             Put(b, at, r);
         },
         "writes outside"},
        {"a relocation naming a symbol it does not have",
         [&](Bytes& b) {
             const std::size_t at = l.FileOf(l.ValueOf(b, DT_JMPREL));
             auto r = Get<ElfW(Rela)>(b, at);
             r.r_info = ELF64_R_INFO(0xffffff, ELF64_R_TYPE(r.r_info));
             Put(b, at, r);
         },
         "names a symbol"},
        {"a hash table the loader asserts on",
         [&](Bytes& b) {
             const std::size_t at = l.FileOf(l.ValueOf(b, DT_GNU_HASH));
             Put(b, at + 8, std::uint32_t{3});  // bloom words, not a power of two
         },
         "hash table"},
        {"a hash chain leaving its table",
         [&](Bytes& b) {
             const std::size_t at = l.FileOf(l.ValueOf(b, DT_GNU_HASH));
             const auto words = Get<std::uint32_t>(b, at + 8);
             Put(b, at + 16 + words * sizeof(ElfW(Addr)), std::uint32_t{0x7fffffff});
         },
         "hash table"},
        {"a name outside the strings",
         [&](Bytes& b) {
             const std::size_t at = *l.Entry(b, DT_NEEDED);
             auto d = Get<ElfW(Dyn)>(b, at);
             d.d_un.d_val = 0x7fffffff;
             Put(b, at, d);
         },
         "outside its strings"},
        {"a version need pointing away",
         [&](Bytes& b) {
             const std::size_t at = l.FileOf(l.ValueOf(b, DT_VERNEED));
             auto need = Get<ElfW(Verneed)>(b, at);
             need.vn_aux = 0x7ffffff0;
             Put(b, at, need);
         },
         "version needs"},
        {"an initialiser outside the code",
         [&](Bytes& b) { setDynamic(b, DT_INIT, l.ValueOf(b, DT_STRTAB)); }, "outside its code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes damaged = world_;
        c.damage(damaged);
        const std::string problem = platform::SharedObjectProblem(damaged);
        EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
    }
}

// Flipped bits anywhere: the check answers, whatever it answers, and never reads outside the
// bytes it was given (the sanitizers watch).
TEST_F(SharedObjectCheckTest, FlippedBitsNeverMakeTheCheckMisbehave) {
    std::mt19937 random(20240607);
    int refused = 0;
    constexpr int kCopies = 300;
    for (int copy = 0; copy < kCopies; ++copy) {
        Bytes damaged = world_;
        // Half the copies take their flips in the headers and tables the check reads.
        test::FlipBits(damaged, copy % 2 == 0 ? 0x1a20 : damaged.size(), 64, random);
        refused += platform::SharedObjectProblem(damaged).empty() ? 0 : 1;
    }
    EXPECT_GT(refused, kCopies / 2);
}

}  // namespace
}  // namespace nv7
