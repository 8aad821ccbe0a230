/*
 * Parses the bytes of an ELF file with bounds checks and reports the first problem found as a
 * short phrase, or an empty string when there is none. One Checker lives for one call, and its
 * stages run in a fixed order because each leaves members that later ones read without testing
 * again. The headers give the loaded segments, through which addresses are turned into file
 * offsets. The dynamic section then gives the table of tags, from which come the string table, the
 * symbol count, the highest version index and finally the relocations.
 */
#include "platform/shared_object_check.h"

#include <elf.h>
#include <link.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <vector>

namespace nv7::platform {
namespace {

using Ehdr = ElfW(Ehdr);
using Phdr = ElfW(Phdr);
using Shdr = ElfW(Shdr);
using Dyn = ElfW(Dyn);
using Sym = ElfW(Sym);
using Rela = ElfW(Rela);
using Rel = ElfW(Rel);
using Relr = ElfW(Relr);
using Word = std::uint64_t;

#if defined(__x86_64__)
constexpr unsigned kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr unsigned kMachine = EM_386;
#elif defined(__riscv)
constexpr unsigned kMachine = EM_RISCV;
#else
constexpr unsigned kMachine = EM_NONE;  // left to the loader
#endif
// Machines whose loader takes only RELA relocations (it asserts so of DT_PLTREL).
#if defined(__x86_64__) || defined(__aarch64__) || defined(__riscv)
constexpr bool kRelaOnly = true;
#else
constexpr bool kRelaOnly = false;
#endif
constexpr unsigned char kClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kByteOrder =
    std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
// The size of one address, which is also the size of the word each relocation is taken to write.
constexpr Word kAddressSize = sizeof(ElfW(Addr));
// The smallest alignment accepted for a loadable segment.
constexpr Word kPageSize = 4096;
// Version indices at or below this are the loader's own (local and global).
constexpr unsigned kLastReservedVersion = 1;

// [offset, offset + size) inside [0, total), without overflow.
bool Inside(Word offset, Word size, Word total) {
    // The first test must come first: it keeps the unsigned subtraction from wrapping. With a
    // total of 100, offset 90 and size 20 fail because 20 > 10, while offset 100 with size 0
    // passes.
    return offset <= total && size <= total - offset;
}

// The end printed is exclusive: offset 61776 and size 7072 give "(bytes 61776-68848)".
std::string Bytes(Word offset, Word size) {
    return "(bytes " + std::to_string(offset) + "-" + std::to_string(offset + size) + ")";
}

// A PT_LOAD header reduced to what later stages need. The memory size may exceed the file size;
// the bytes between the two have no place in the file.
struct Segment {
    Word vaddr = 0;
    Word memsz = 0;
    Word offset = 0;
    Word filesz = 0;
    bool writable = false;
    bool executable = false;
};

// The values of the dynamic section the loader uses, by tag (the last entry of a tag wins, as
// in the loader); names of other objects and paths as string offsets.
class DynamicTable {
public:
    // Overwrites an earlier value of the same tag, so each tag is stored at most once and Get can
    // stop at its first match.
    void Set(Word tag, Word value) {
        for (auto& [t, v] : values_) {
            if (t == tag) {
                v = value;
                return;
            }
        }
        values_.push_back({tag, value});
    }
    std::optional<Word> Get(Word tag) const {
        for (const auto& [t, v] : values_)
            if (t == tag) return v;
        return std::nullopt;
    }
    bool Has(Word tag) const { return Get(tag).has_value(); }
    // Offsets into the string table, kept in a list because tags such as DT_NEEDED may repeat and
    // Set would keep only the last. They are checked in Strings, once the size of that table is
    // known.
    std::vector<Word> names;

private:
    std::vector<std::pair<Word, Word>> values_;
};

// Holds the state the stages share. A stage returns an empty string to let the next one run; the
// unchecked dereferences in later stages rely on that.
class Checker {
public:
    explicit Checker(std::span<const std::uint8_t> file) : file_(file) {}

    // The order matters. Segments comes before all address lookups, Dynamic before everything that
    // reads a tag, Strings before the name checks, HashTables before the stages that need the
    // symbol count, and Versions before Relocations, which compares against the highest version.
    std::string Run() {
        std::string problem = Header();
        if (problem.empty()) problem = Segments();
        if (problem.empty()) problem = Sections();
        if (problem.empty()) problem = OtherSegments();
        if (problem.empty()) problem = Dynamic();
        if (problem.empty()) problem = Strings();
        if (problem.empty()) problem = HashTables();
        if (problem.empty()) problem = Symbols();
        if (problem.empty()) problem = Versions();
        if (problem.empty()) problem = Relocations();
        return problem;
    }

private:
    // Does no bounds check: the caller must already have shown that the whole T lies inside the
    // file. Copying the bytes out avoids reading through a pointer that may not be aligned for T.
    template <class T>
    T At(Word offset) const {
        T value;
        std::memcpy(&value, file_.data() + offset, sizeof value);
        return value;
    }

    // The file offset of [vaddr, vaddr + size) when it lies inside the file part of one loaded
    // segment.
    std::optional<Word> FileOffsetOf(Word vaddr, Word size) const {
        // Segments has already shown that each segment's file part lies inside the file, so a
        // range found here can be read with At. With vaddr 0x2000, offset 0x1000, filesz 0x500 and
        // memsz 0x800, address 0x2100 gives 0x1100, while 0x2600 gives nothing, as it exists only
        // in memory.
        for (const Segment& s : segments_) {
            if (vaddr >= s.vaddr && Inside(vaddr - s.vaddr, size, s.filesz))
                return s.offset + (vaddr - s.vaddr);
        }
        return std::nullopt;
    }

    // The loaded segment that holds [vaddr, vaddr + size) in memory, when one does.
    const Segment* SegmentHolding(Word vaddr, Word size) const {
        // Measures against the memory size, so zero-filled data past the file part counts too.
        // That suits places that are written or merely pointed at, not bytes to be read from the
        // file. The pointer stays valid because segments_ no longer grows after Segments.
        for (const Segment& s : segments_) {
            if (vaddr >= s.vaddr && Inside(vaddr - s.vaddr, size, s.memsz)) return &s;
        }
        return nullptr;
    }

    std::string Header() {
        if (file_.size() < sizeof(Ehdr))
            return "it is shorter than an ELF header (" + std::to_string(file_.size()) + " bytes)";
        header_ = At<Ehdr>(0);
        if (std::memcmp(header_.e_ident, ELFMAG, SELFMAG) != 0) return "it is not an ELF file";
        // Where kMachine is EM_NONE only the machine number goes unchecked; class, byte order and
        // version must still match.
        if (header_.e_ident[EI_CLASS] != kClass || header_.e_ident[EI_DATA] != kByteOrder ||
            header_.e_ident[EI_VERSION] != EV_CURRENT || header_.e_version != EV_CURRENT ||
            (kMachine != EM_NONE && header_.e_machine != kMachine))
            return "it is not an ELF file of this machine";
        if (header_.e_type != ET_DYN) return "it is not a shared object";
        if (header_.e_ehsize != sizeof(Ehdr)) return "its ELF header has a wrong size";
        // PN_XNUM means that the real count is stored elsewhere, so it cannot be used as a count
        // here and is refused.
        if (header_.e_phentsize != sizeof(Phdr) || header_.e_phnum == 0 ||
            header_.e_phnum == PN_XNUM || header_.e_phoff % alignof(Phdr) != 0)
            return "its program header table is damaged";
        // Widened before multiplying, so the product is computed in 64 bits on 32-bit machines as
        // well.
        const Word tableSize = Word{header_.e_phnum} * sizeof(Phdr);
        if (!Inside(header_.e_phoff, tableSize, file_.size()))
            return "its program headers " + Bytes(header_.e_phoff, tableSize) +
                   " lie past the end of the file" + Size();
        return {};
    }

    std::string Size() const { return " (" + std::to_string(file_.size()) + " bytes)"; }

    std::string Sections() {
        // Section headers are optional: a file that declares none passes.
        if (header_.e_shoff == 0 && header_.e_shnum == 0) return {};
        if (header_.e_shentsize != sizeof(Shdr) || header_.e_shnum == 0 ||
            header_.e_shoff % alignof(Shdr) != 0 ||
            (header_.e_shstrndx != SHN_UNDEF && header_.e_shstrndx >= header_.e_shnum))
            return "its section header table is damaged";
        const Word tableSize = Word{header_.e_shnum} * sizeof(Shdr);
        if (!Inside(header_.e_shoff, tableSize, file_.size()))
            return "its section headers " + Bytes(header_.e_shoff, tableSize) +
                   " lie past the end of the file" + Size();
        for (Word i = 0; i < header_.e_shnum; ++i) {
            const Shdr s = At<Shdr>(header_.e_shoff + i * sizeof(Shdr));
            // A NOBITS section takes no room in the file, so its size may well reach past the end
            // without harm.
            if (s.sh_type == SHT_NULL || s.sh_type == SHT_NOBITS) continue;
            if (!Inside(s.sh_offset, s.sh_size, file_.size()))
                return "section " + std::to_string(i) + " " + Bytes(s.sh_offset, s.sh_size) +
                       " lies past the end of the file" + Size();
        }
        return {};
    }

    std::string Segments() {
        for (Word i = 0; i < header_.e_phnum; ++i) {
            const Phdr p = At<Phdr>(header_.e_phoff + i * sizeof(Phdr));
            const std::string name = "segment " + std::to_string(i);
            if (!Inside(p.p_offset, p.p_filesz, file_.size()))
                return name + " " + Bytes(p.p_offset, p.p_filesz) +
                       " lies past the end of the file" + Size();
            // Other headers are set aside because they may come before the loadable segments they
            // refer to; OtherSegments examines them when segments_ is complete.
            if (p.p_type != PT_LOAD) {
                others_.push_back(p);
                continue;
            }
            // Refuses more file bytes than memory, an end that wraps round, an alignment below a
            // page or not a power of two, and an address and offset that differ within the
            // alignment. Address 0x3d10 at offset 0x2d10 with alignment 0x1000 passes, since the
            // difference is 0x1000. An offset above the address works too, because the unsigned
            // wrap is a multiple of any power of two that fits.
            if (p.p_filesz > p.p_memsz || p.p_vaddr + p.p_memsz < p.p_vaddr ||
                p.p_align < kPageSize || !std::has_single_bit(Word{p.p_align}) ||
                (p.p_vaddr - p.p_offset) % p.p_align != 0)
                return name + " is damaged";
            // Comparing with the previous segment alone is enough, as each one accepted starts at
            // or after the end of the one before. Touching is allowed: after an end of 0x3000 the
            // next may start at 0x3000.
            if (!segments_.empty()) {
                const Segment& last = segments_.back();
                if (p.p_vaddr < last.vaddr + last.memsz)
                    return name + " lies before or over the segment it follows";
            }
            segments_.push_back({p.p_vaddr, p.p_memsz, p.p_offset, p.p_filesz,
                                 (p.p_flags & PF_W) != 0, (p.p_flags & PF_X) != 0});
        }
        if (segments_.empty()) return "it has no loadable segment";
        return {};
    }

    std::string OtherSegments() {
        int dynamics = 0;
        for (const Phdr& p : others_) {
            switch (p.p_type) {
                case PT_DYNAMIC:
                    ++dynamics;
                    dynamic_ = p;
                    break;
                case PT_PHDR:
                    // Uses the count from the ELF header, not the size this entry gives for
                    // itself.
                    if (!FileOffsetOf(p.p_vaddr, Word{header_.e_phnum} * sizeof(Phdr)))
                        return "its program headers lie outside its loaded segments";
                    break;
                case PT_TLS:
                    // Alignments 0 and 1 both mean none. A file size of 0 is normal for
                    // thread-local data that is all zeros, and then there is no initial image to
                    // locate.
                    if (p.p_filesz > p.p_memsz ||
                        (p.p_align > 1 && !std::has_single_bit(p.p_align)) ||
                        (p.p_filesz > 0 && !FileOffsetOf(p.p_vaddr, p.p_filesz)))
                        return "its thread-local data is damaged";
                    break;
                case PT_GNU_PROPERTY:
                    if (std::string problem = Notes(p); !problem.empty()) return problem;
                    break;
                default:
                    break;
            }
        }
        // Refuses both none and several; after this dynamic_ holds the one header found.
        if (dynamics != 1) return "it has no single dynamic section";
        return {};
    }

    // The loader reads the property notes from memory, note by note, trusting their sizes.
    std::string Notes(const Phdr& p) const {
        // Asks for the whole memory size inside the file part, so each note below can be read from
        // the file.
        const std::optional<Word> at = FileOffsetOf(p.p_vaddr, p.p_memsz);
        if (!at) return "its property notes lie outside its loaded segments";
        const Word align = p.p_align < 4 ? 4 : p.p_align;
        if (!std::has_single_bit(align)) return "its property notes are damaged";
        // Rounds up to a multiple of align, which must be a power of two for the mask to work:
        // with align 8, 13 becomes 16 and 16 stays 16.
        auto up = [align](Word n) { return (n + align - 1) & ~(align - 1); };
        Word offset = 0;
        while (offset + sizeof(ElfW(Nhdr)) <= p.p_memsz) {
            const auto note = At<ElfW(Nhdr)>(*at + offset);
            // The name is padded before the description starts, and the description before the
            // next note. With align 8, a 12-byte header, 4-byte name and 16-byte description take
            // 32 bytes.
            const Word size = up(up(sizeof(ElfW(Nhdr)) + note.n_namesz) + note.n_descsz);
            if (!Inside(offset, size, p.p_memsz)) return "its property notes are damaged";
            offset += size;
        }
        return {};
    }

    std::string Dynamic() {
        if (dynamic_.p_vaddr % alignof(Dyn) != 0) return "its dynamic section is damaged";
        const std::optional<Word> at = FileOffsetOf(dynamic_.p_vaddr, dynamic_.p_memsz);
        if (!at) return "its dynamic section lies outside its loaded segments";
        bool ended = false;
        // Stops at the first null entry, so whatever follows it is ignored, as is a remainder too
        // short for an entry.
        for (Word i = 0; i < dynamic_.p_memsz / sizeof(Dyn); ++i) {
            const Dyn d = At<Dyn>(*at + i * sizeof(Dyn));
            const auto tag = static_cast<Word>(d.d_tag);
            if (d.d_tag == DT_NULL) {
                ended = true;
                break;
            }
            if (d.d_tag == DT_NEEDED || d.d_tag == DT_SONAME || d.d_tag == DT_RPATH ||
                d.d_tag == DT_RUNPATH || d.d_tag == DT_AUXILIARY || d.d_tag == DT_FILTER)
                dyn_.names.push_back(d.d_un.d_val);
            else
                dyn_.Set(tag, d.d_un.d_val);
        }
        if (!ended) return "its dynamic section has no end";
        // A library can ask for relocations in read-only segments by the tag of its own or by a
        // bit in DT_FLAGS; either one relaxes Writable.
        textRelocations_ =
            dyn_.Has(DT_TEXTREL) || (dyn_.Get(DT_FLAGS).value_or(0) & DF_TEXTREL) != 0;
        return Tables();
    }

    // Each table the dynamic section names, with the entries that size it.
    std::string Tables() {
        struct Sized {
            Word table;
            Word size;
            Word entrySize;  // the tag of the entry size, or 0
            Word expected;   // what that entry size must be
            const char* name;
        };
        const Sized sized[] = {
            {DT_STRTAB, DT_STRSZ, 0, 0, "string table"},
            {DT_RELA, DT_RELASZ, DT_RELAENT, sizeof(Rela), "relocations"},
            {DT_REL, DT_RELSZ, DT_RELENT, sizeof(Rel), "relocations"},
            {DT_RELR, DT_RELRSZ, DT_RELRENT, sizeof(Relr), "relative relocations"},
            {DT_JMPREL, DT_PLTRELSZ, 0, 0, "procedure linkage relocations"},
            {DT_INIT_ARRAY, DT_INIT_ARRAYSZ, 0, 0, "initialisers"},
            {DT_FINI_ARRAY, DT_FINI_ARRAYSZ, 0, 0, "finalisers"},
            {DT_PREINIT_ARRAY, DT_PREINIT_ARRAYSZ, 0, 0, "initialisers"},
        };
        // Tables that are absent are skipped. For those present, this loop establishes that the
        // size exists and the range is readable, so later stages dereference both without a test.
        for (const Sized& s : sized) {
            const std::optional<Word> table = dyn_.Get(s.table);
            if (!table) continue;
            const std::optional<Word> size = dyn_.Get(s.size);
            if (!size) return std::string("its ") + s.name + " have no size";
            // An absent entry size compares unequal to the expected one, so a missing tag is
            // refused like a wrong value.
            if (s.entrySize != 0 && dyn_.Get(s.entrySize) != s.expected)
                return std::string("its ") + s.name + " have a wrong entry size";
            if (!FileOffsetOf(*table, *size))
                return std::string("its ") + s.name + " lie outside its loaded segments";
        }
        // The two tags must come together. With DT_JMPREL present the loop above has also made
        // sure of DT_PLTRELSZ, which is dereferenced below.
        if (dyn_.Has(DT_JMPREL) != dyn_.Has(DT_PLTREL)) return "its procedure linkage is damaged";
        if (const std::optional<Word> kind = dyn_.Get(DT_PLTREL)) {
            if (*kind != DT_RELA && (kRelaOnly || *kind != DT_REL))
                return "its procedure linkage is damaged";
            const Word entry = *kind == DT_RELA ? sizeof(Rela) : sizeof(Rel);
            if (*dyn_.Get(DT_PLTRELSZ) % entry != 0) return "its procedure linkage is damaged";
        }
        for (const Word tag : {DT_INIT_ARRAYSZ, DT_FINI_ARRAYSZ, DT_PREINIT_ARRAYSZ}) {
            if (dyn_.Get(tag).value_or(0) % kAddressSize != 0)
                return "its initialisers or finalisers are damaged";
        }
        for (const Word tag : {DT_INIT, DT_FINI}) {
            const std::optional<Word> code = dyn_.Get(tag);
            if (!code) continue;
            // The tag gives an address but no length, so only the first byte of the function is
            // placed.
            const Segment* s = SegmentHolding(*code, 1);
            if (s == nullptr || !s->executable)
                return "its initialiser or finaliser lies outside its code";
        }
        // These tags carry no size, so only the start is tested here. The symbol and version
        // tables are measured in full once the number of symbols is known.
        for (const Word tag : {DT_SYMTAB, DT_VERSYM, DT_PLTGOT}) {
            const std::optional<Word> table = dyn_.Get(tag);
            if (table && !SegmentHolding(*table, 1))
                return "a table of its dynamic section lies outside its loaded segments";
        }
        // Strings, Symbols and SymbolReads dereference these two tags without a test and depend on
        // this line.
        if (!dyn_.Has(DT_SYMTAB) || !dyn_.Has(DT_STRTAB)) return "it has no symbol or string table";
        return {};
    }

    std::string Strings() {
        strtab_ = *FileOffsetOf(*dyn_.Get(DT_STRTAB), *dyn_.Get(DT_STRSZ));
        strsz_ = *dyn_.Get(DT_STRSZ);
        // A table that ends with its terminator holds only terminated names.
        if (strsz_ == 0 || file_[strtab_ + strsz_ - 1] != 0) return "its string table is damaged";
        // Being below the size is enough: the final zero byte ends any name that starts inside the
        // table.
        for (const Word name : dyn_.names) {
            if (name >= strsz_) return "a name of its dynamic section lies outside its strings";
        }
        return {};
    }

    // The loader finds symbols through a hash table; each chain it can walk must stay inside
    // the table and name symbols inside the symbol table. The number of symbols is what the
    // chains reach (or the classic table's count).
    std::string HashTables() {
        const std::optional<Word> gnu = dyn_.Get(DT_GNU_HASH);
        const std::optional<Word> classic = dyn_.Get(DT_HASH);
        if (gnu) {
            // The header is four 32-bit words, of which the first three are needed: the bucket
            // count, the index of the first hashed symbol, and the number of filter words.
            const std::optional<Word> at = FileOffsetOf(*gnu, 16);
            if (!at) return "its hash table lies outside its loaded segments";
            const auto buckets = At<std::uint32_t>(*at);
            const auto bias = At<std::uint32_t>(*at + 4);
            const auto words = At<std::uint32_t>(*at + 8);
            if (words == 0 || !std::has_single_bit(words)) return "its hash table is damaged";
            // The filter words follow the 16-byte header, then the buckets, then the chains. With
            // 8-byte addresses, a table at 0x1000 with 1 filter word and 3 buckets has its buckets
            // at 0x1018 and its chains at 0x1024.
            const Word bucketsAt = *gnu + 16 + Word{words} * kAddressSize;
            const Word chainsAt = bucketsAt + Word{buckets} * 4;
            // Covers everything up to the chains in one range, so buckets can be read at a plain
            // distance from its start. The length of the chains is not recorded, which is why each
            // link is looked up on its own.
            const std::optional<Word> bucketFile = FileOffsetOf(*gnu, chainsAt - *gnu);
            if (!bucketFile) return "its hash table lies outside its loaded segments";
            // Symbols below the bias are not in the hash table but still exist, so they count even
            // when every bucket is empty.
            symbols_ = bias;
            // A sound table's chains together hold each symbol once; damaged buckets could send
            // the walk over one long chain again and again.
            Word steps = 0;
            for (Word b = 0; b < buckets; ++b) {
                const auto first = At<std::uint32_t>(*bucketFile + (bucketsAt - *gnu) + 4 * b);
                if (first == 0) continue;
                // Keeps i - bias below from wrapping.
                if (first < bias) return "its hash table is damaged";
                for (Word i = first;; ++i) {
                    const std::optional<Word> link = FileOffsetOf(chainsAt + 4 * (i - bias), 4);
                    if (!link) return "its hash table lies outside its loaded segments";
                    if (++steps > file_.size()) return "its hash table is damaged";
                    // Indices start at 0, so the count is one more than the highest index reached:
                    // a chain from symbol 7 that ends at 9 makes it at least 10.
                    symbols_ = std::max(symbols_, i + 1);
                    // The low bit of a link marks the last symbol of its chain; the other bits are
                    // hash bits and are not needed here.
                    if ((At<std::uint32_t>(*link) & 1) != 0) break;
                }
            }
        } else if (classic) {
            // Used only when there is no GNU table. Two 32-bit counts come first, then the buckets
            // and the chains: 3 buckets and 10 chains take 8 + 4 * 13 = 60 bytes.
            const std::optional<Word> at = FileOffsetOf(*classic, 8);
            if (!at) return "its hash table lies outside its loaded segments";
            const auto buckets = At<std::uint32_t>(*at);
            const auto chains = At<std::uint32_t>(*at + 4);
            const Word size = 8 + 4 * (Word{buckets} + chains);
            const std::optional<Word> table = FileOffsetOf(*classic, size);
            if (!table) return "its hash table lies outside its loaded segments";
            // Buckets and chains both hold symbol indices, and there is one chain entry per
            // symbol, so one loop can hold them all to the same limit.
            for (Word i = 0; i < Word{buckets} + chains; ++i) {
                if (At<std::uint32_t>(*table + 8 + 4 * i) >= chains)
                    return "its hash table is damaged";
            }
            symbols_ = chains;
        } else {
            return "it has no hash table";
        }
        return {};
    }

    std::string Symbols() {
        const Word symtab = *dyn_.Get(DT_SYMTAB);
        // The dynamic section gives no size for the symbol table, so its length comes from the
        // hash table's count.
        const std::optional<Word> at = FileOffsetOf(symtab, symbols_ * sizeof(Sym));
        if (!at) return "its symbols lie outside its loaded segments";
        for (Word i = 0; i < symbols_; ++i) {
            if (At<Sym>(*at + i * sizeof(Sym)).st_name >= strsz_)
                return "a symbol's name lies outside its strings";
        }
        return {};
    }

    // The loader walks the version needs and definitions by their links, trusting them, and
    // looks each symbol's version up in a table as long as the highest index they define.
    std::string Versions() {
        const std::optional<Word> needs = dyn_.Get(DT_VERNEED);
        const std::optional<Word> defs = dyn_.Get(DT_VERDEF);
        const std::optional<Word> versym = dyn_.Get(DT_VERSYM);
        // Without needs or definitions the loader keeps no version table at all, and a symbol's
        // version other than 0 would be looked up in none.
        Word highest = needs || defs ? kLastReservedVersion : 0;
        if ((needs || defs) && !versym) return "its symbol versions are missing";
        if (needs) {
            for (Word offset = 0;;) {
                // Links are distances from the current record, not from the table's start. They
                // are unsigned, so a nonzero link moves forward, and each record is located again
                // before it is read.
                const std::optional<Word> at = FileOffsetOf(*needs + offset, sizeof(ElfW(Verneed)));
                if (!at) return "its version needs are damaged";
                const auto need = At<ElfW(Verneed)>(*at);
                if (need.vn_file >= strsz_) return "its version needs are damaged";
                // The inner list starts at vn_aux from its own need record, and its links are
                // followed separately from vn_next.
                for (Word auxOffset = offset + need.vn_aux;;) {
                    const std::optional<Word> aux =
                        FileOffsetOf(*needs + auxOffset, sizeof(ElfW(Vernaux)));
                    if (!aux) return "its version needs are damaged";
                    const auto v = At<ElfW(Vernaux)>(*aux);
                    if (v.vna_name >= strsz_) return "its version needs are damaged";
                    // The top bit is a flag and not part of the index: 0x8003 counts as version 3.
                    highest = std::max<Word>(highest, v.vna_other & 0x7fff);
                    if (v.vna_next == 0) break;
                    auxOffset += v.vna_next;
                }
                if (need.vn_next == 0) break;
                offset += need.vn_next;
            }
        }
        if (defs) {
            for (Word offset = 0;;) {
                const std::optional<Word> at = FileOffsetOf(*defs + offset, sizeof(ElfW(Verdef)));
                if (!at) return "its version definitions are damaged";
                const auto def = At<ElfW(Verdef)>(*at);
                const std::optional<Word> aux =
                    FileOffsetOf(*defs + offset + def.vd_aux, sizeof(ElfW(Verdaux)));
                if (!aux || At<ElfW(Verdaux)>(*aux).vda_name >= strsz_)
                    return "its version definitions are damaged";
                highest = std::max<Word>(highest, def.vd_ndx & 0x7fff);
                if (def.vd_next == 0) break;
                offset += def.vd_next;
            }
        }
        // Kept for SymbolReads, since a relocation may name a symbol beyond the count checked
        // below.
        highestVersion_ = highest;
        if (versym) {
            const std::optional<Word> at = FileOffsetOf(*versym, 2 * symbols_);
            if (!at) return "its symbol versions lie outside its loaded segments";
            // With neither needs nor definitions highest is 0, so an entry passes only if its
            // index without the flag bit is 0. Otherwise the reserved indices 0 and 1 pass as
            // well.
            for (Word i = 0; i < symbols_; ++i) {
                if ((At<std::uint16_t>(*at + 2 * i) & 0x7fff) > highest)
                    return "a symbol's version is not defined";
            }
        }
        return {};
    }

    // The loader takes a relocation's symbol from the symbol table by its index alone (the
    // hash tables need not count the symbols they do not hold): the entry, its name and its
    // version must be where the loader will read them.
    bool SymbolReads(Word symbol) const {
        // Looks the entry up by address instead of comparing with symbols_, which may be lower
        // than the indices relocations use.
        const std::optional<Word> at =
            FileOffsetOf(*dyn_.Get(DT_SYMTAB) + symbol * sizeof(Sym), sizeof(Sym));
        if (!at || At<Sym>(*at).st_name >= strsz_) return false;
        const std::optional<Word> versym = dyn_.Get(DT_VERSYM);
        if (!versym) return true;
        const std::optional<Word> version = FileOffsetOf(*versym + 2 * symbol, 2);
        return version && (At<std::uint16_t>(*version) & 0x7fff) <= highestVersion_;
    }

    // Every relocation writes a word inside a writable loaded segment (any loaded segment when
    // the library asks for its code to be made writable) and names a symbol of the table.
    bool Writable(Word vaddr) const {
        // The whole word must fit in one segment, and zero-filled memory is allowed, since the
        // loader writes there after mapping.
        const Segment* s = SegmentHolding(vaddr, kAddressSize);
        return s != nullptr && (s->writable || textRelocations_);
    }

    template <class Entry>
    std::string Relocate(Word table, Word size) const {
        // Tables has already located this same range, so the lookup succeeds.
        const Word at = *FileOffsetOf(table, size);
        for (Word i = 0; i < size / sizeof(Entry); ++i) {
            const auto r = At<Entry>(at + i * sizeof(Entry));
            if (!Writable(r.r_offset)) return "a relocation writes outside its writable segments";
            // The symbol index sits above the relocation type: in the 64-bit form 0x500000006
            // names symbol 5, in the 32-bit form 0x506 does.
            const Word symbol = sizeof(void*) == 8 ? ELF64_R_SYM(r.r_info) : ELF32_R_SYM(r.r_info);
            // Index 0 means that the relocation uses no symbol, so there is nothing to look up.
            if (symbol != STN_UNDEF && !SymbolReads(symbol))
                return "a relocation names a symbol it does not have";
        }
        return {};
    }

    std::string Relocations() const {
        if (const std::optional<Word> rela = dyn_.Get(DT_RELA)) {
            if (std::string p = Relocate<Rela>(*rela, *dyn_.Get(DT_RELASZ)); !p.empty()) return p;
        }
        if (const std::optional<Word> rel = dyn_.Get(DT_REL)) {
            if (std::string p = Relocate<Rel>(*rel, *dyn_.Get(DT_RELSZ)); !p.empty()) return p;
        }
        if (const std::optional<Word> plt = dyn_.Get(DT_JMPREL)) {
            const Word size = *dyn_.Get(DT_PLTRELSZ);
            // Tables let through only these two kinds, so whatever is not DT_RELA is DT_REL.
            std::string p = dyn_.Get(DT_PLTREL) == DT_RELA ? Relocate<Rela>(*plt, size)
                                                           : Relocate<Rel>(*plt, size);
            if (!p.empty()) return p;
        }
        if (const std::optional<Word> relr = dyn_.Get(DT_RELR)) {
            const Word size = *dyn_.Get(DT_RELRSZ);
            const Word at = *FileOffsetOf(*relr, size);
            // The address the next bitmap starts from, carried from one entry to the next.
            Word where = 0;
            for (Word i = 0; i < size / sizeof(Relr); ++i) {
                const Word entry = At<Relr>(at + i * sizeof(Relr));
                // An even entry is itself an address to relocate, and the bitmaps after it begin
                // at the following word.
                if ((entry & 1) == 0) {
                    if (!Writable(entry))
                        return "a relocation writes outside its writable segments";
                    where = entry + kAddressSize;
                    continue;
                }
                // An odd entry is a bitmap in which bit 0 is only the marker and bit n stands for
                // word n - 1 from where. With 8-byte addresses, 0x3000 followed by 0xb relocates
                // 0x3000, then 0x3008 and 0x3018 for bits 1 and 3. The start then moves on by 63
                // words to 0x3200, whichever bits were set.
                for (Word bit = 1; bit < 8 * kAddressSize; ++bit) {
                    if (((entry >> bit) & 1) != 0 && !Writable(where + (bit - 1) * kAddressSize))
                        return "a relocation writes outside its writable segments";
                }
                where += (8 * kAddressSize - 1) * kAddressSize;
            }
        }
        return {};
    }

    // A view, not a copy: the caller's bytes must stay in place while the check runs.
    std::span<const std::uint8_t> file_;
    Ehdr header_{};
    // In ascending address order without overlaps, as Segments enforces.
    std::vector<Segment> segments_;
    std::vector<Phdr> others_;
    Phdr dynamic_{};
    DynamicTable dyn_;
    bool textRelocations_ = false;
    // An offset in the file, not an address.
    Word strtab_ = 0;
    Word strsz_ = 0;
    // The number of symbols the hash table accounts for; relocations may use higher indices.
    Word symbols_ = 0;
    Word highestVersion_ = 0;
};

}  // namespace

// Builds a new Checker for each call, so nothing is carried over from one file to the next.
std::string SharedObjectProblem(std::span<const std::uint8_t> file) {
    return Checker(file).Run();
}

}  // namespace nv7::platform
