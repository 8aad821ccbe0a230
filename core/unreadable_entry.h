#pragma once
// A picture, text or script of a data file that cannot be read leaves its screen without it (a
// picture stays empty, a message window without its text). So that the player or a script learns
// which file to mend, one line on standard error names the file and the entry, once for each:
// "<program>: <file> entry <n> cannot be read" (and "(the file is not in the game folder)" when
// that is why).

#include <string>
#include <string_view>
#include <vector>

namespace nv7 {

// An entry of a pack or archive. A negative entry is a caller's "none" and is not told.
void ReportUnreadableEntry(std::string_view file, int entry);
// A file that is one picture.
void ReportUnreadableFile(std::string_view file);

// The files whose entries were found unreadable while a watch lives, each once, whether or not
// standard error had been told of them before: a screen that cannot be used without them names
// them to the player. Watches nest; each sees what is found while it lives.
class CUnreadableFilesWatch {
public:
    struct SFile {
        std::string name;
        bool missing = false;  // not in the game folder at all
    };

    CUnreadableFilesWatch();
    ~CUnreadableFilesWatch();
    CUnreadableFilesWatch(const CUnreadableFilesWatch&) = delete;
    CUnreadableFilesWatch& operator=(const CUnreadableFilesWatch&) = delete;

    const std::vector<SFile>& Files() const { return files_; }
    // Called for every report while the watch lives.
    void Add(std::string_view file, bool missing);
    CUnreadableFilesWatch* Outer() const { return outer_; }

private:
    std::vector<SFile> files_;
    CUnreadableFilesWatch* outer_ = nullptr;
};

}  // namespace nv7
