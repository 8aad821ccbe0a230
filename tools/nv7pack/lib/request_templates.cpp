/*
 * Reads the table of request templates and checks it in two stages: first each row by itself, then
 * the number of templates for each pair of sea area and key. Faults are added to the caller's
 * `errors` and reading goes on, so one run can report several. LoadRequestTemplates fetches the
 * text from a folder and hands it to ParseRequestTemplates.
 */
#include "tools/nv7pack/lib/request_templates.h"

#include <algorithm>
#include <array>

#include "tools/nv7pack/lib/big5_text.h"
#include "tools/nv7pack/lib/tsv_rows.h"

namespace nv7::pack {

using tsv::ForEachRow;
using tsv::Number;
using tsv::Where;

namespace {

// Whether every character of the UTF-8 text has a Big5 spelling and the whole fits the name
// field.
bool FitsBig5Name(std::string_view utf8) {
    // The limit applies to the Big5 bytes, not the UTF-8 ones: eight two-byte characters take 16
    // and fit, nine take 18 and do not.
    const auto big5 = ToBig5(utf8);
    return big5 && !big5->empty() && big5->size() <= kRequestTemplateNameBytes;
}

}  // namespace

bool ParseRequestTemplates(std::string_view name, std::string_view text,
                           std::vector<RequestTemplateRow>& rows,
                           std::vector<std::string>& errors) {
    // `errors` may already hold faults from other tables, so success means that none were added,
    // not that the list is empty.
    const std::size_t before = errors.size();
    rows.clear();
    ForEachRow(text, [&](int line, const std::vector<std::string_view>& f) {
        RequestTemplateRow row;
        int id = -1;
        // A sixth field says who the template is, for the reader of the table only.
        const bool ok =
            (f.size() == 5 || f.size() == 6) && Number(f[0], 0, kRequestTemplateCount - 1, id) &&
            id == static_cast<int>(rows.size()) &&
            Number(f[2], 0, kRequestTemplateAreas - 1, row.seaArea) &&
            Number(f[3], 0, 1, row.key) && Number(f[4], 0, kRequestTemplateBustUpMax, row.bustUp);
        // The id must equal the number of rows accepted so far. A refused row is not stored, so
        // the rows after it are reported too: if row 5 fails, row 6 arrives while 5 is still due.
        if (!ok) {
            errors.push_back(Where(name, line) + "bad request template row");
            return;
        }
        if (!FitsBig5Name(f[1])) {
            errors.push_back(Where(name, line) + "name empty, not Big5 or longer than 17 bytes");
            return;
        }
        row.name = std::string(f[1]);
        rows.push_back(std::move(row));
    });
    if (rows.size() != kRequestTemplateCount) {
        errors.push_back(std::string(name) + ": 100 request templates expected");
    } else {
        // The pairs are counted only when the total is right. Area and key were range-checked per
        // row, so they can serve as indexes. The wanted numbers add up to the total: 2 x (6 x 7 +
        // 8) = 100.
        std::array<std::array<int, 2>, kRequestTemplateAreas> counts{};
        for (const RequestTemplateRow& row : rows)
            ++counts[static_cast<std::size_t>(row.seaArea)][static_cast<std::size_t>(row.key)];
        for (int area = 0; area < kRequestTemplateAreas; ++area) {
            for (int key = 0; key < 2; ++key) {
                const int have =
                    counts[static_cast<std::size_t>(area)][static_cast<std::size_t>(key)];
                if (have != RequestTemplatesWanted(area)) {
                    errors.push_back(std::string(name) + ": sea area " + std::to_string(area) +
                                     " key " + std::to_string(key) + " has " +
                                     std::to_string(have) + " templates, " +
                                     std::to_string(RequestTemplatesWanted(area)) + " expected");
                }
            }
        }
    }
    return errors.size() == before;
}

bool LoadRequestTemplates(const std::filesystem::path& folder,
                          std::vector<RequestTemplateRow>& rows, std::vector<std::string>& errors) {
    std::string text;
    // When the file cannot be read, parsing is skipped and `rows` keeps its former contents.
    return ReadTableFile(folder / "request_templates.tsv", text, errors) &&
           ParseRequestTemplates("request_templates.tsv", text, rows, errors);
}

}  // namespace nv7::pack
