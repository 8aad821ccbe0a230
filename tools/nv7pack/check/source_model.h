#pragma once
// What the message check needs to know of the program's sources: their functions (with their
// parameters and bodies, lambdas named by the variable that holds them included), their
// constants (with their initialisers), the fields of their records, and a parser of the
// expressions in between. It is no compiler: it reads declarations the way this tree writes
// them, and an expression it cannot parse becomes a node of kind Other.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/nv7pack/check/source_tokens.h"

namespace nv7::pack {

struct SourceFile {
    std::string path;
    std::vector<SourceToken> tokens;
    std::vector<std::string> includes;  // the quoted includes, as written
    std::uint8_t editions = kBothEditionBits;
};

struct SourceParam {
    std::string name;
    std::size_t typeFirst = 0, typeEnd = 0;  // the declared type's tokens
    bool hasDefault = false;
    bool pack = false;  // a parameter pack ("const Args&... args"): none or any number
};

struct SourceFunction {
    std::string name;
    int file = 0;
    std::size_t nameAt = 0;
    std::size_t bodyOpen = 0, bodyClose = 0;  // the braces of the body
    std::size_t typeFirst = 0, typeEnd = 0;   // the return type's tokens
    std::vector<SourceParam> params;
    bool local = false;  // in an anonymous namespace, static, or a lambda
    bool member = false;  // a member function of a class
    int parent = -1;     // the function a lambda is defined in
    std::uint8_t editions = kBothEditionBits;

    std::size_t RequiredArgs() const;
    // Whether it has a parameter for each of that many arguments (a pack takes any number).
    bool TakesAtMost(std::size_t count) const;
    bool Contains(std::size_t token) const { return token > bodyOpen && token < bodyClose; }
};

struct SourceConstant {
    std::string name;
    int file = 0;
    std::size_t nameAt = 0;
    std::size_t typeFirst = 0, typeEnd = 0;
    std::size_t initFirst = 0, initEnd = 0;  // the initialiser (a brace list keeps its braces)
    std::uint8_t editions = kBothEditionBits;
};

// An expression. Token ranges are [first, end) of the file's tokens.
struct ExprNode {
    enum class Kind : std::uint8_t {
        Number,   // value
        String,   // a literal (adjacent ones together)
        Char,
        Name,     // text: the last identifier; qualified: with its scopes ("edition::kIsBase")
        Call,     // a: the callee; items: the arguments
        Brace,    // a: the type before it, if any; items: the elements
        Member,   // a: the object; text: the member
        Index,    // a: the object; b: the index
        Unary,    // text: the operator; a
        Binary,   // text: the operator; a, b
        Ternary,  // a ? b : c
        Other,    // anything else (a lambda, sizeof, this, nullptr, what could not be parsed)
    };
    Kind kind = Kind::Other;
    std::size_t first = 0, end = 0;
    std::string text;
    std::string qualified;
    long long value = 0;
    std::size_t templateFirst = 0, templateEnd = 0;  // a Name's template arguments, if any
    std::unique_ptr<ExprNode> a, b, c;
    std::vector<std::unique_ptr<ExprNode>> items;
};

// Parses the expression starting at `first` of the tokens; it ends before a ",", ")", "]", "}"
// or ";" outside brackets (or at `limit`).
std::unique_ptr<ExprNode> ParseExpression(const std::vector<SourceToken>& tokens, std::size_t first,
                                          std::size_t limit);

struct SourceModel {
    std::vector<SourceFile> files;
    std::vector<SourceFunction> functions;
    std::multimap<std::string, int, std::less<>> functionsByName;
    std::vector<SourceConstant> constants;
    std::multimap<std::string, int, std::less<>> constantsByName;
    // The fields of a record type in order, by file and type name.
    std::map<std::pair<int, std::string>, std::vector<std::string>> fields;
    // The return types of the functions declared or defined, by name (tokens joined by spaces).
    std::multimap<std::string, std::string, std::less<>> returnTypes;
    // The parameter counts of the functions declared without a body, and how many of them have
    // no default, by name.
    std::multimap<std::string, std::pair<std::size_t, std::size_t>, std::less<>> declaredRequired;
    // The parameters of the functions declared without a body that take a non-constant
    // reference, by name: their places in the parameter list.
    std::multimap<std::string, std::size_t, std::less<>> declaredOutParams;

    // The innermost function whose body holds the token; -1 at namespace or class level.
    int FunctionAt(int file, std::size_t token) const;
};

// Reads the declarations of the files (their tokens already made).
void BuildSourceModel(SourceModel& model);

// The text of tokens [first, end), joined by spaces where words would run together.
std::string TokenText(const std::vector<SourceToken>& tokens, std::size_t first, std::size_t end);

}  // namespace nv7::pack
