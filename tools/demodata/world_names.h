#pragma once
// The names of the authored world that the demo pictures are labelled with (towns, cultures,
// trade goods, ship types, persons, items, ruins), read from the worlddata tables and turned into
// the program's Big5, with the towns' cultures and kinds, by which towns share their pictures.
// The builder points it at its worlddata folder before it writes; a writer that runs without
// it (a test writing one pack) finds the lists empty and labels its pictures by role alone.

#include <filesystem>
#include <string>
#include <vector>

namespace nv7::demodata {

struct WorldNames {
    std::vector<std::string> towns;     // by town number
    std::vector<int> townCultures;      // by town number
    std::vector<bool> cities;           // by town number: whether the town is a city
    std::vector<std::string> cultures;  // by culture number
    std::vector<std::string> goods;     // by trade good number
    std::vector<std::string> shipTypes;  // by ship type number
    std::vector<std::string> persons;   // first names, by person number
    std::vector<std::string> basePersons;  // first names, by the base edition's person number
    std::vector<std::string> portraits;  // by bust picture: the first person who wears it
    std::vector<std::string> items;      // by item number
    std::vector<std::string> ruins;      // by ruin number
};

// Reads the names from a worlddata folder; false (after saying why on stderr) when a table
// cannot be read.
bool UseWorldData(const std::filesystem::path& folder);
const WorldNames& Names();
// Entry n of a list, or the fallback when the list does not reach it. A copy: the fallback is
// often a temporary.
std::string NameOr(const std::vector<std::string>& list, int n, const std::string& fallback);

}  // namespace nv7::demodata
