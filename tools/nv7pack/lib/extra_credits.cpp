/*
 * Turns the table of picture credits into a C++ array for the program. Loading reads the text and
 * hands it to the parser, which checks each row and collects faults instead of stopping at the
 * first. The generator does no checks of its own and relies on rows that parsed without errors.
 */
#include "tools/nv7pack/lib/extra_credits.h"

#include <algorithm>
#include <sstream>

#include "tools/nv7pack/lib/big5_text.h"
#include "tools/nv7pack/lib/tsv_rows.h"

namespace nv7::pack {

using tsv::ForEachRow;
using tsv::Number;
using tsv::Where;

namespace {

// Whether every character of the UTF-8 text has a Big5 spelling and the whole fits one line.
bool FitsCaptionLine(std::string_view utf8) {
    // The limit counts Big5 bytes, not characters: 40 bytes hold 20 two-byte characters.
    const auto big5 = ToBig5(utf8);
    return big5 && !big5->empty() && big5->size() <= kExtraCreditLineBytes;
}

}  // namespace

bool ParseExtraCredits(std::string_view name, std::string_view text,
                       std::vector<ExtraCreditRow>& rows, std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    rows.clear();
    ForEachRow(text, [&](int line, const std::vector<std::string_view>& f) {
        int id = -1;
        // The id must equal the number of rows accepted so far. A refused row therefore makes the
        // later ones fail too: if row 3 is bad, row 4 is still compared with 3.
        if (f.size() != 4 || !Number(f[0], 0, kExtraCreditCount - 1, id) ||
            id != static_cast<int>(rows.size())) {
            errors.push_back(Where(name, line) + "bad extra credit row");
            return;
        }
        // A "-" marks a title without a second line; it is stored as an empty string and generated
        // as nullptr.
        const bool oneLine = f[2] == "-";
        if (!FitsCaptionLine(f[1]) || !FitsCaptionLine(f[3]) ||
            (!oneLine && !FitsCaptionLine(f[2]))) {
            errors.push_back(Where(name, line) +
                             "a text empty, not Big5 or longer than one caption line");
            return;
        }
        rows.push_back(
            {std::string(f[1]), oneLine ? std::string() : std::string(f[2]), std::string(f[3])});
    });
    if (rows.size() != kExtraCreditCount)
        errors.push_back(std::string(name) + ": 13 extra credits expected");
    // Compares with the count at entry, so faults already in the list from other tables don't fail
    // this one.
    return errors.size() == before;
}

bool LoadExtraCredits(const std::filesystem::path& folder, std::vector<ExtraCreditRow>& rows,
                      std::vector<std::string>& errors) {
    std::string text;
    return ReadTableFile(folder / "extra_credits.tsv", text, errors) &&
           ParseExtraCredits("extra_credits.tsv", text, rows, errors);
}

std::string GenerateExtraCredits(const std::vector<ExtraCreditRow>& rows) {
    std::ostringstream out;
    out << "struct SExtraCreditSeed {\n    const char* title;\n    const char* secondLine;\n"
           "    const char* author;\n};\n"
           "inline constexpr SExtraCreditSeed kExtraCredits["
        << kExtraCreditCount << "] = {\n";
    for (const ExtraCreditRow& row : rows) {
        out << "    {" << Literal(row.title) << ", "
            << (row.title2.empty() ? std::string("nullptr") : Literal(row.title2)) << ", "
            << Literal(row.author) << "},\n";
    }
    out << "};\n";
    return out.str();
}

}  // namespace nv7::pack
