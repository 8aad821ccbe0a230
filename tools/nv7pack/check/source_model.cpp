/*
 * Turns the token lists of C++ sources into a searchable model of functions, constants, record
 * fields and declared parameters, and parses single expressions into trees. BuildSourceModel walks
 * the files with a StructureReader, which descends through namespaces and class bodies and appends
 * what it finds to the shared SourceModel. Positions are kept as token indices and ranges are
 * half-open, so a file's tokens must stay unchanged once the model is built. ParseExpression works
 * apart from that walk: it takes a token range, such as a constant's initialiser, and builds its
 * tree with ExprParser. Both halves rely on MatchingClose to jump bracketed groups and on
 * IsTemplateOpen to tell a template list from a comparison.
 */
#include "tools/nv7pack/check/source_model.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace nv7::pack {

namespace {

using Tokens = std::vector<SourceToken>;

// Skips a template argument list at `i` ("<" after an identifier); the index after it, or i.
std::size_t SkipTemplate(const Tokens& t, std::size_t i) {
    // An unchanged index means the "<" opens no template list. Callers that must advance therefore
    // take the larger of this result and k + 1, or test for equality; without that their loops
    // would stand still on a comparison.
    std::size_t close = 0;
    if (i < t.size() && t[i].Is("<") && IsTemplateOpen(t, i, close)) return close + 1;
    return i;
}

// The index after the statement or declaration starting at i: past its ";" at depth 0, or past
// the closing brace of a body that ends it without one.
std::size_t SkipToSemicolon(const Tokens& t, std::size_t i, std::size_t end) {
    while (i < end) {
        // A bracketed group is jumped whole, so a semicolon inside a lambda or an initialiser does
        // not end the statement.
        if (t[i].Is("(") || t[i].Is("[") || t[i].Is("{")) {
            i = MatchingClose(t, i) + 1;
            continue;
        }
        if (t[i].Is(";")) return i + 1;
        // This brace closes something opened before the start. The index stays on it, so the
        // caller may get back the index it passed in and has to step on by itself.
        if (t[i].Is("}")) return i;
        ++i;
    }
    return end;
}

// A recursive descent over the tokens of one file. Methods that read a construct take its first
// index and return the index after it, which Declarations uses to go on. `local` and the class
// name are handed down as arguments, so leaving a scope needs no clean-up.
class StructureReader {
public:
    StructureReader(SourceModel& model, int file)
        : model_(model), file_(file), t_(model.files[static_cast<std::size_t>(file)].tokens) {}

    void Read() { Declarations(0, t_.size(), false, ""); }

private:
    // The declarations of a namespace or class body [i, end).
    void Declarations(std::size_t i, std::size_t end, bool local, const std::string& className) {
        while (i < end) {
            const SourceToken& w = t_[i];
            // Closers and empty statements left behind by the other steps are passed here.
            // SkipToSemicolon can stop on a "}", and the walk would hang there without this step.
            if (w.Is(";") || w.Is("}") || w.Is(")") || w.Is("]")) {
                ++i;
            } else if ((w.Is("public") || w.Is("private") || w.Is("protected")) && i + 1 < end &&
                       t_[i + 1].Is(":")) {
                i += 2;
            } else if (w.Is("[") && i + 1 < end && t_[i + 1].Is("[")) {
                i = MatchingClose(t_, i) + 1;  // an attribute: [[maybe_unused]]
            } else if (w.Is("template") && i + 1 < end && t_[i + 1].Is("<")) {
                // The parameter list is dropped, so the templated function or class after it is
                // read like a plain one. If the "<" is not taken for a list, the walk steps over
                // the two tokens and goes on from there.
                const std::size_t after = SkipTemplate(t_, i + 1);
                i = after > i + 1 ? after : i + 2;
            } else if (w.Is("namespace")) {
                i = Namespace(i, end, local);
            } else if (w.Is("extern") && i + 2 < end && t_[i + 1].kind == SourceToken::Kind::String &&
                       t_[i + 2].Is("{")) {
                // The braces of a linkage block open no scope of their own: what is inside keeps
                // the surrounding `local` and class name.
                const std::size_t close = MatchingClose(t_, i + 2);
                Declarations(i + 3, close, local, className);
                i = close + 1;
            } else if (w.Is("using") || w.Is("typedef") || w.Is("friend") ||
                       w.Is("static_assert")) {
                i = SkipToSemicolon(t_, i, end);
            } else if (w.Is("class") || w.Is("struct") || w.Is("union") || w.Is("enum")) {
                i = Record(i, end, local);
            } else {
                i = Declaration(i, end, local, className);
            }
        }
    }

    std::size_t Namespace(std::size_t i, std::size_t end, bool local) {
        // Accepts "namespace a::b {" as well as a namespace without a name.
        std::size_t k = i + 1;
        bool named = false;
        while (k < end && (t_[k].IsIdentifier() || t_[k].Is("::"))) {
            named = named || t_[k].IsIdentifier();
            ++k;
        }
        if (k >= end || !t_[k].Is("{")) return SkipToSemicolon(t_, i, end);  // an alias
        const std::size_t close = MatchingClose(t_, k);
        // Inside an unnamed namespace everything is local to the file, named namespaces nested in
        // it included. The class name starts empty again, so functions here do not count as
        // members because of an outer scope.
        Declarations(k + 1, close, local || !named, "");
        return close + 1;
    }

    // class, struct, union or enum: its fields, its enumerators as constants, its members.
    std::size_t Record(std::size_t i, std::size_t end, bool local) {
        const bool isEnum = t_[i].Is("enum");
        std::string name;
        std::size_t k = i + 1;
        // The name is the first identifier that is not one of the keywords listed. In "enum class
        // Kind : int {" that is "Kind", and the ":" then sends the scan straight to the body, so
        // the underlying type or the bases cannot be mistaken for it.
        while (k < end && !t_[k].Is("{") && !t_[k].Is(";") && !t_[k].Is("=") && !t_[k].Is("(")) {
            if (t_[k].IsIdentifier() && name.empty() && !t_[k].Is("class") &&
                !t_[k].Is("struct") && !t_[k].Is("final") && !t_[k].Is("alignas"))
                name = t_[k].text;
            if (t_[k].Is(":")) {
                // bases or an enum's underlying type up to the body
                while (k < end && !t_[k].Is("{") && !t_[k].Is(";")) ++k;
                break;
            }
            k = t_[k].Is("<") ? std::max(k + 1, SkipTemplate(t_, k)) : k + 1;
        }
        // Without a body there is nothing to record, as in the forward declaration "struct Foo;".
        if (k >= end || !t_[k].Is("{")) return SkipToSemicolon(t_, i, end);
        const std::size_t close = MatchingClose(t_, k);
        if (isEnum) {
            Enumerators(k + 1, close);
        } else {
            // The body is walked twice: first for the names of its data members, then for its
            // functions, constants and nested records. Passing the name to the second walk is what
            // marks the functions defined there as members.
            Fields(k + 1, close, name);
            Declarations(k + 1, close, local, name);
        }
        // Goes on past the semicolon after the closing brace, along with any declarator that
        // stands between the two.
        return SkipToSemicolon(t_, close + 1, end);
    }

    // Splits the body at commas outside brackets. An enumerator becomes a constant when it has a
    // value of its own: "A = 5, B" records A with the one-token initialiser "5" and leaves B out.
    // The type range is empty, since both its ends are the name's index.
    void Enumerators(std::size_t i, std::size_t end) {
        while (i < end) {
            std::size_t stop = i;
            while (stop < end && !t_[stop].Is(",")) {
                stop = (t_[stop].Is("(") || t_[stop].Is("{")) ? MatchingClose(t_, stop) + 1
                                                               : stop + 1;
            }
            if (t_[i].IsIdentifier() && i + 1 < stop && t_[i + 1].Is("="))
                AddConstant(i, i, i, i + 2, stop);
            i = stop + 1;
        }
    }

    // The data members of a record body, in order.
    void Fields(std::size_t i, std::size_t end, const std::string& type) {
        // Fields are looked up by the record's name, so an unnamed record gets no entry.
        if (type.empty()) return;
        std::vector<std::string> names;
        while (i < end) {
            const std::size_t stop = SkipToSemicolon(t_, i, end);
            bool function = false;
            // Statements starting with one of these words add no field names. Nested records get
            // their own entries when Declarations reaches them.
            bool skip = t_[i].Is("using") || t_[i].Is("static") || t_[i].Is("friend") ||
                        t_[i].Is("enum") || t_[i].Is("struct") || t_[i].Is("class") ||
                        t_[i].Is("template") || t_[i].Is("public") || t_[i].Is("private") ||
                        t_[i].Is("protected") || t_[i].Is("typedef");
            std::vector<std::string> here;
            int depth = 0;
            for (std::size_t k = i; k < stop && !skip; ++k) {
                // A parenthesis outside other brackets marks the statement as a function, and the
                // names gathered from it are dropped at the end.
                if (t_[k].Is("(") && depth == 0) function = true;
                if (t_[k].Is("{") || t_[k].Is("(") || t_[k].Is("[")) ++depth;
                if (t_[k].Is("}") || t_[k].Is(")") || t_[k].Is("]")) --depth;
                // Without this jump the Key in "std::map<Key, int> m;" would be followed by a
                // comma and pass for a field. The index goes to the last token of the list because
                // the loop adds one.
                if (t_[k].Is("<")) {
                    const std::size_t after = SkipTemplate(t_, k);
                    if (after > k) {
                        k = after - 1;
                        continue;
                    }
                }
                // A declarator is an identifier outside brackets followed by one of these tokens.
                // "int a = 0, b[4];" gives a, before "=", and b, before "[", while the type's own
                // name is followed by neither.
                if (depth == 0 && t_[k].IsIdentifier() && k + 1 < stop &&
                    (t_[k + 1].Is(",") || t_[k + 1].Is(";") || t_[k + 1].Is("=") ||
                     t_[k + 1].Is("{") || t_[k + 1].Is("[")))
                    here.push_back(t_[k].text);
            }
            if (!function && !skip) names.insert(names.end(), here.begin(), here.end());
            // The statement found from an access label reaches to the end of the member after it.
            // Stepping over just the label's two tokens lets that member be read in the next
            // round.
            if (t_[i].Is("public") || t_[i].Is("private") || t_[i].Is("protected")) {
                i += 2;
                continue;
            }
            i = stop > i ? stop : i + 1;
        }
        // The file is part of the key, so records of the same name in different files keep
        // separate lists. Within one file, a later record of the same name replaces the earlier
        // list.
        model_.fields[{file_, type}] = names;
    }

    // A declaration at namespace or class level: a function (with or without its body) or
    // variables.
    std::size_t Declaration(std::size_t i, std::size_t end, bool local, const std::string& cls) {
        // Scans to the first token that settles what is being declared: "(" points to a function,
        // while "=", "{", "[" or ";" point to a variable. Template lists are jumped, so the
        // parenthesis in "std::function<void(int)> f;" decides nothing.
        const std::size_t start = i;
        bool isStatic = false;
        bool constant = false;
        std::size_t k = i;
        while (k < end) {
            const SourceToken& w = t_[k];
            if (w.Is(";") || w.Is("{") || w.Is("=") || w.Is("(") || w.Is("}")) break;
            if (w.Is("static")) isStatic = true;
            if (w.Is("constexpr") || w.Is("const") || w.Is("constinit")) constant = true;
            if (w.Is("[")) break;
            if (w.Is("<")) {
                const std::size_t after = SkipTemplate(t_, k);
                if (after == k) break;  // a "<" that opens nothing
                k = after;
                continue;
            }
            ++k;
        }
        if (k >= end) return end;
        if (t_[k].Is("<")) return SkipToSemicolon(t_, start, end);
        // A ">" before the parenthesis is the end of a specialisation's arguments, as in
        // "Get<3>(". The keyword static makes the function local just as an unnamed namespace
        // does.
        if (t_[k].Is("(") && k > start && (t_[k - 1].IsIdentifier() || t_[k - 1].Is(">"))) {
            return Function(start, k, end, local || isStatic, cls);
        }
        if (t_[k].Is("(") && k > start && t_[k - 1].Is("operator")) {
            return SkipFunction(k, end);
        }
        // Variables: a constant's initialisers are kept.
        const std::size_t stop = SkipToSemicolon(t_, start, end);
        // Variables that may change are passed over, since their initialiser does not tell their
        // value at run time.
        if (constant) Variables(start, stop);
        // At least one token is consumed even when the skip made no progress, so the loop in
        // Declarations ends.
        return stop > start ? stop : start + 1;
    }

    // Records nothing. Starting at the empty pair of "operator()(int a) { }", it passes the real
    // parameter list and any qualifiers until it meets the body or the semicolon.
    std::size_t SkipFunction(std::size_t open, std::size_t end) {
        std::size_t k = MatchingClose(t_, open) + 1;
        while (k < end && !t_[k].Is("{") && !t_[k].Is(";")) ++k;
        if (k < end && t_[k].Is("{")) return MatchingClose(t_, k) + 1;
        return k + 1;
    }

    // The declarators of a variable declaration [start, stop): "TYPE NAME = INIT", "TYPE
    // NAME{INIT}", "TYPE NAME[] = INIT", more after commas.
    void Variables(std::size_t start, std::size_t stop) {
        // The type ends where the first declarator's name begins, and later declarators share that
        // range. In "constexpr int kA = 1, kB = 2;" both constants get the type "constexpr int",
        // with the initialisers "1" and "2".
        std::size_t typeEnd = start;
        std::size_t k = start;
        while (k < stop) {
            if (t_[k].Is("<")) {
                k = std::max(k + 1, SkipTemplate(t_, k));
                continue;
            }
            if (t_[k].IsIdentifier() && k + 1 < stop &&
                (t_[k + 1].Is("=") || t_[k + 1].Is("{") || t_[k + 1].Is("[") ||
                 t_[k + 1].Is("("))) {
                const std::size_t name = k;
                if (typeEnd == start) typeEnd = name;
                std::size_t i = k + 1;
                if (t_[i].Is("[")) i = MatchingClose(t_, i) + 1;
                std::size_t initFirst = i;
                std::size_t initEnd = i;
                if (i < stop && t_[i].Is("=")) {
                    initFirst = i + 1;
                    initEnd = initFirst;
                    // The initialiser ends at a comma or semicolon outside brackets and template
                    // lists, so the commas in "{1, 2, 3}" stay within one constant.
                    while (initEnd < stop && !t_[initEnd].Is(",") && !t_[initEnd].Is(";")) {
                        if (t_[initEnd].Is("(") || t_[initEnd].Is("{") || t_[initEnd].Is("[")) {
                            initEnd = MatchingClose(t_, initEnd) + 1;
                        } else if (t_[initEnd].Is("<")) {
                            initEnd = std::max(initEnd + 1, SkipTemplate(t_, initEnd));
                        } else {
                            ++initEnd;
                        }
                    }
                } else if (i < stop && (t_[i].Is("{") || t_[i].Is("("))) {
                    // A braced initialiser keeps its braces and so parses to a Brace node; a
                    // parenthesised one is cut to what lies between the parentheses. "kA{5}" gives
                    // a list with one item, "kA(5)" gives the number 5.
                    initEnd = MatchingClose(t_, i) + 1;
                    if (t_[i].Is("(")) {
                        initFirst = i + 1;
                        --initEnd;
                    }
                }
                AddConstant(name, start, typeEnd, initFirst, initEnd);
                k = initEnd;
                if (k < stop && t_[k].Is(",")) ++k;
                continue;
            }
            ++k;
        }
    }

    // The arguments are token indices in the current file. The editions of the name's token stand
    // for the whole constant.
    void AddConstant(std::size_t name, std::size_t typeFirst, std::size_t typeEnd,
                     std::size_t initFirst, std::size_t initEnd) {
        SourceConstant c;
        c.name = t_[name].text;
        c.file = file_;
        c.nameAt = name;
        c.typeFirst = typeFirst;
        c.typeEnd = typeEnd;
        c.initFirst = initFirst;
        c.initEnd = initEnd;
        c.editions = t_[name].editions;
        // The index is taken from the size before the push, so this has to come first; it also
        // reads the name before the constant is moved from.
        model_.constantsByName.emplace(c.name, static_cast<int>(model_.constants.size()));
        model_.constants.push_back(std::move(c));
    }

    // A function's head from `start`, its parameter list at `open`.
    std::size_t Function(std::size_t start, std::size_t open, std::size_t end, bool local,
                         const std::string& cls) {
        const std::size_t nameAt = open - 1;
        std::size_t nameToken = nameAt;
        if (t_[nameAt].Is(">")) {
            // a template's specialisation: the name before its arguments
            std::size_t k = nameAt;
            int depth = 0;
            // Walks back to the "<" that matches the last ">", counting depth so nested arguments
            // do not stop it early. For "Get<A<int>>(" the depth goes 1, 2, 1, 0, and the name is
            // the token before the "<" that brought it to 0.
            while (k > start) {
                if (t_[k].Is(">")) ++depth;
                if (t_[k].Is("<") && --depth == 0) break;
                --k;
            }
            nameToken = k > start ? k - 1 : nameAt;
        }
        const std::size_t close = MatchingClose(t_, open);
        if (close >= end) return end;
        SourceFunction f;
        f.name = t_[nameToken].text;
        f.file = file_;
        f.nameAt = nameToken;
        f.local = local;
        f.editions = t_[nameToken].editions;
        f.typeFirst = start;
        // For "int CFoo::Bar(" with start at 0 this begins at 3; the loop below takes it back to
        // 1, so the return type reads "int" without the class.
        f.typeEnd = nameToken;
        // A qualified name "CFoo::Bar": the return type ends before the class name.
        while (f.typeEnd >= start + 2 && t_[f.typeEnd - 1].Is("::") &&
               t_[f.typeEnd - 2].IsIdentifier())
            f.typeEnd -= 2;
        f.params = Params(open, close);
        std::size_t k = close + 1;
        // Qualifiers, a trailing return type, requires-clauses.
        while (k < end && !t_[k].Is("{") && !t_[k].Is(";") && !t_[k].Is(":") &&
               !t_[k].Is("=")) {
            // Jumped whole, so that nothing inside something like "noexcept(...)" is taken for the
            // start of the body.
            if (t_[k].Is("(")) {
                k = MatchingClose(t_, k) + 1;
                continue;
            }
            ++k;
        }
        if (k < end && t_[k].Is(":") && !(k + 1 < end && t_[k + 1].Is(":"))) {
            // A constructor's initialisers up to the body.
            ++k;
            while (k < end && !t_[k].Is("{") && !t_[k].Is(";")) {
                if (t_[k].Is("(")) {
                    k = MatchingClose(t_, k) + 1;
                } else if (t_[k].Is("<")) {
                    k = std::max(k + 1, SkipTemplate(t_, k));
                } else if (t_[k].IsIdentifier() && k + 1 < end && t_[k + 1].Is("{")) {
                    // The braces of a member initialiser such as "count_{0}" are jumped here;
                    // otherwise the first of them would be taken for the constructor's body.
                    k = MatchingClose(t_, k + 1) + 1;
                } else {
                    ++k;
                }
            }
        }
        // Filled from declarations and definitions alike. The text begins at the start of the
        // declaration, so words such as "static" or "inline" are part of it.
        model_.returnTypes.emplace(f.name, TokenText(t_, f.typeFirst, f.typeEnd));
        // A member: defined in its class, or by a qualified name.
        f.member = !cls.empty() || (nameToken >= 1 && t_[nameToken - 1].Is("::"));
        // Functions that end in "= 0", "= default" or "= delete" also come here, because the scan
        // above stops at the "=".
        if (k >= end || !t_[k].Is("{")) {
            // A declaration: its defaults hold for the definition elsewhere.
            model_.declaredRequired.emplace(f.name,
                                            std::make_pair(f.params.size(), f.RequiredArgs()));
            for (std::size_t p = 0; p < f.params.size(); ++p) {
                const std::string type =
                    TokenText(t_, f.params[p].typeFirst, f.params[p].typeEnd);
                // A reference that does not start with const may be written through. "bool
                // Read(const Path& p, std::string& error);" records position 1 for Read and not
                // position 0.
                if (type.find('&') != std::string::npos && !type.starts_with("const "))
                    model_.declaredOutParams.emplace(f.name, p);
            }
            return SkipToSemicolon(t_, k, end);
        }
        f.bodyOpen = k;
        // The rest of this block depends on its order: the index is the size before the push, the
        // closing brace is saved because f is moved away, and Lambdas runs last because it reads
        // the parent back from the model.
        f.bodyClose = MatchingClose(t_, k);
        const int index = static_cast<int>(model_.functions.size());
        model_.functionsByName.emplace(f.name, index);
        const std::size_t bodyClose = f.bodyClose;
        model_.functions.push_back(std::move(f));
        Lambdas(index);
        return bodyClose + 1;
    }

    // Splits the list at commas outside brackets and template lists. A parameter without a name
    // keeps its whole range as its type and an empty name.
    std::vector<SourceParam> Params(std::size_t open, std::size_t close) {
        std::vector<SourceParam> params;
        std::size_t first = open + 1;
        while (first < close) {
            std::size_t stop = first;
            while (stop < close && !t_[stop].Is(",")) {
                if (t_[stop].Is("(") || t_[stop].Is("{") || t_[stop].Is("[")) {
                    stop = MatchingClose(t_, stop) + 1;
                } else if (t_[stop].Is("<")) {
                    stop = std::max(stop + 1, SkipTemplate(t_, stop));
                } else {
                    ++stop;
                }
            }
            SourceParam p;
            for (std::size_t k = first; k < stop; ++k) p.pack = p.pack || t_[k].Is("...");
            std::size_t typeEnd = stop;
            for (std::size_t k = first; k < stop; ++k) {
                if (t_[k].Is("=")) {
                    p.hasDefault = true;
                    typeEnd = k;
                    break;
                }
            }
            std::size_t nameEnd = typeEnd;
            // For an array parameter the name stands before the brackets. In "int ids[4] = {}" the
            // end first falls to the "=", then is moved back over "[4]", so the name is "ids" and
            // the type "int".
            if (nameEnd > first && t_[nameEnd - 1].Is("]")) {
                while (nameEnd > first && !t_[nameEnd - 1].Is("[")) --nameEnd;
                if (nameEnd > first) --nameEnd;
            }
            // A lone token is a type, not a name: "(int)" gives one unnamed parameter of type int.
            if (nameEnd > first + 1 && t_[nameEnd - 1].IsIdentifier() &&
                !t_[nameEnd - 1].Is("void")) {
                p.name = t_[nameEnd - 1].text;
                p.typeFirst = first;
                p.typeEnd = nameEnd - 1;
            } else {
                p.typeFirst = first;
                p.typeEnd = nameEnd;
            }
            // The C form "(void)" means no parameters, so it must not count as a required
            // argument.
            if (!(stop == first + 1 && t_[first].Is("void"))) params.push_back(p);
            first = stop + 1;
        }
        return params;
    }

    // "auto NAME = [captures](params) { body }" inside a body: a function of its own.
    void Lambdas(int parent) {
        // This reference is valid only until the first push_back below, which may move the
        // vector's storage. The two bounds are copied for that reason, and `outer` must not be
        // used inside the loop.
        const SourceFunction& outer = model_.functions[static_cast<std::size_t>(parent)];
        const std::size_t open = outer.bodyOpen;
        const std::size_t close = outer.bodyClose;
        // The scan does not jump over the bodies it finds, so a lambda inside another is recorded
        // too. Its parent is then the enclosing function, not the outer lambda.
        for (std::size_t k = open + 1; k + 3 < close; ++k) {
            if (!t_[k].IsIdentifier() || !t_[k + 1].Is("=") || !t_[k + 2].Is("[")) continue;
            const std::size_t captureEnd = MatchingClose(t_, k + 2);
            if (captureEnd + 1 >= close || !t_[captureEnd + 1].Is("(")) continue;
            const std::size_t paramsClose = MatchingClose(t_, captureEnd + 1);
            std::size_t body = paramsClose + 1;
            while (body < close && !t_[body].Is("{")) ++body;
            if (body >= close) continue;
            SourceFunction f;
            f.name = t_[k].text;
            f.file = file_;
            f.nameAt = k;
            f.local = true;
            f.parent = parent;
            f.editions = t_[k].editions;
            // The return type range is left empty, as none is read for a lambda.
            f.typeFirst = f.typeEnd = k;
            f.params = Params(captureEnd + 1, paramsClose);
            f.bodyOpen = body;
            f.bodyClose = MatchingClose(t_, body);
            model_.functionsByName.emplace(f.name, static_cast<int>(model_.functions.size()));
            model_.functions.push_back(std::move(f));
        }
    }

    SourceModel& model_;
    int file_;
    // Refers into model_.files, so that vector must not grow while a reader is alive. The reader
    // itself adds only to the model's other containers.
    const Tokens& t_;
};

// ---- expressions ----

int Precedence(std::string_view op) {
    // A higher number binds tighter. Zero means the token is no binary operator known here, which
    // ends the loop in Binary.
    if (op == "||") return 1;
    if (op == "&&") return 2;
    if (op == "|") return 3;
    if (op == "^") return 4;
    if (op == "&") return 5;
    if (op == "==" || op == "!=") return 6;
    if (op == "<" || op == ">" || op == "<=" || op == ">=") return 7;
    if (op == "<<" || op == ">>") return 8;
    if (op == "+" || op == "-") return 9;
    if (op == "*" || op == "/" || op == "%") return 10;
    return 0;
}

// Digit separators are removed and from_chars stops at the first character that is no digit, so
// "1'000u" gives 1000 and "0x1F" gives 31. A number too large for the type leaves the value at 0.
// A sign is not part of the token; Unary handles it.
long long NumberValue(std::string_view text) {
    std::string digits;
    for (const char c : text)
        if (c != '\'') digits += c;
    int base = 10;
    std::size_t from = 0;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        from = 2;
    }
    long long value = 0;
    std::from_chars(digits.data() + from, digits.data() + digits.size(), value, base);
    return value;
}

// A recursive descent parser that reports no errors: what it does not understand becomes an Other
// node. The index is passed by reference and moves on as tokens are consumed. Bracket contents are
// read by a fresh parser whose limit is the closing bracket, so an odd expression inside cannot
// run past it.
class ExprParser {
public:
    ExprParser(const Tokens& t, std::size_t limit) : t_(t), limit_(std::min(limit, t.size())) {}

    std::unique_ptr<ExprNode> Parse(std::size_t& i) { return Ternary(i); }

private:
    using Node = std::unique_ptr<ExprNode>;

    bool At(std::size_t i, std::string_view text) const { return i < limit_ && t_[i].Is(text); }
    bool Ends(std::size_t i) const {
        return i >= limit_ || t_[i].Is(",") || t_[i].Is(")") || t_[i].Is("]") || t_[i].Is("}") ||
               t_[i].Is(";") || t_[i].Is(":");
    }

    // The node starts with an empty range; whoever makes it sets the end once its last token is
    // consumed.
    Node Make(ExprNode::Kind kind, std::size_t first) {
        auto n = std::make_unique<ExprNode>();
        n->kind = kind;
        n->first = first;
        n->end = first;
        return n;
    }

    // The lowest level, holding the conditional and the assignments. Both branches call Ternary
    // again, so "a ? b : c ? d : e" nests the second choice in the third operand.
    Node Ternary(std::size_t& i) {
        const std::size_t first = i;
        Node condition = Binary(i, 1);
        if (At(i, "?")) {
            ++i;
            Node yes = Ternary(i);
            if (At(i, ":")) ++i;
            Node no = Ternary(i);
            Node n = Make(ExprNode::Kind::Ternary, first);
            n->a = std::move(condition);
            n->b = std::move(yes);
            n->c = std::move(no);
            n->end = i;
            return n;
        }
        // An assignment becomes a Binary node with its operator as text, so a reader of the tree
        // must look at the text to tell it from arithmetic. The right side is parsed at this same
        // level, which makes "a = b = c" group from the right.
        if (At(i, "=") || At(i, "+=") || At(i, "-=") || At(i, "|=") || At(i, "&=")) {
            const std::string op = t_[i].text;
            ++i;
            Node right = Ternary(i);
            Node n = Make(ExprNode::Kind::Binary, first);
            n->text = op;
            n->a = std::move(condition);
            n->b = std::move(right);
            n->end = i;
            return n;
        }
        return condition;
    }

    Node Binary(std::size_t& i, int minimum) {
        const std::size_t first = i;
        Node left = Unary(i);
        while (i < limit_) {
            std::string op = t_[i].kind == SourceToken::Kind::Punct ? t_[i].text : "";
            std::size_t width = 1;
            // A shift arrives as two single angle brackets and is joined here before its
            // precedence is looked up; `width` then consumes both tokens.
            if ((op == "<" || op == ">") && i + 1 < limit_ && t_[i + 1].Is(op)) {
                op += op;
                width = 2;
            }
            const int precedence = Precedence(op);
            if (precedence == 0 || precedence < minimum) break;
            i += width;
            // Asking for one level more makes equal operators group from the left. In "10 - 4 - 3"
            // the right side stops after 4, since "-" has level 9 and 10 is wanted, and the loop
            // then takes 3 from the finished "10 - 4".
            Node right = Binary(i, precedence + 1);
            Node n = Make(ExprNode::Kind::Binary, first);
            n->text = op;
            n->a = std::move(left);
            n->b = std::move(right);
            n->end = i;
            left = std::move(n);
        }
        return left;
    }

    Node Unary(std::size_t& i) {
        const std::size_t first = i;
        // Prefix operators nest from the right through the recursion. A negative number is thus a
        // Unary "-" over a Number, not a Number with a negative value.
        if (i < limit_ && t_[i].kind == SourceToken::Kind::Punct &&
            (t_[i].text == "-" || t_[i].text == "+" || t_[i].text == "!" || t_[i].text == "~" ||
             t_[i].text == "*" || t_[i].text == "&" || t_[i].text == "++" ||
             t_[i].text == "--")) {
            const std::string op = t_[i].text;
            ++i;
            Node operand = Unary(i);
            Node n = Make(ExprNode::Kind::Unary, first);
            n->text = op;
            n->a = std::move(operand);
            n->end = i;
            return n;
        }
        return Postfix(i);
    }

    // Arguments or elements up to the closing bracket at `close`.
    void Items(std::size_t& i, std::size_t close, std::vector<Node>& items) {
        // Gives one node per element, so positions in the list match the arguments. Tokens the
        // parser left over are passed up to the next comma, and a trailing comma before the
        // closing bracket adds no empty item.
        while (i < close) {
            ExprParser inner(t_, close);
            const std::size_t before = i;
            items.push_back(inner.Parse(i));
            while (i < close && !t_[i].Is(",")) ++i;  // what the parser left
            if (i < close) ++i;
            if (i == before) ++i;
        }
    }

    // Wraps the node built so far in the next suffix, so the last suffix is the outermost.
    // "store.Get(7)[0]" becomes an Index over a Call over a Member over the Name "store", and the
    // outer nodes keep the start of the innermost.
    Node Postfix(std::size_t& i) {
        Node n = Primary(i);
        while (i < limit_) {
            if (t_[i].Is("(")) {
                const std::size_t close = std::min(MatchingClose(t_, i), limit_);
                Node call = Make(ExprNode::Kind::Call, n->first);
                ++i;
                Items(i, close, call->items);
                i = close + 1;
                call->a = std::move(n);
                call->end = i;
                n = std::move(call);
            } else if (t_[i].Is("[")) {
                const std::size_t close = std::min(MatchingClose(t_, i), limit_);
                Node index = Make(ExprNode::Kind::Index, n->first);
                ++i;
                ExprParser inner(t_, close);
                index->b = inner.Parse(i);
                i = close + 1;
                index->a = std::move(n);
                index->end = i;
                n = std::move(index);
            } else if ((t_[i].Is(".") || t_[i].Is("->")) && i + 1 < limit_ &&
                       t_[i + 1].IsIdentifier()) {
                Node member = Make(ExprNode::Kind::Member, n->first);
                member->text = t_[i + 1].text;
                i += 2;
                // Template arguments after a member name are dropped, whereas those of a plain
                // name are kept as a range by Primary.
                i = SkipTemplate(t_, i);
                member->a = std::move(n);
                member->end = i;
                n = std::move(member);
            } else if (t_[i].Is("{") && n->kind == ExprNode::Kind::Name) {
                // A typed list such as "Foo{1, 2}" keeps its type's name in `a`, which the bare
                // list read by Primary does not set. That is how the two can be told apart.
                Node brace = Make(ExprNode::Kind::Brace, n->first);
                const std::size_t close = std::min(MatchingClose(t_, i), limit_);
                ++i;
                Items(i, close, brace->items);
                i = close + 1;
                brace->a = std::move(n);
                brace->end = i;
                n = std::move(brace);
            } else if (t_[i].Is("++") || t_[i].Is("--")) {
                // The operator leaves no node, which fits its meaning: "i++" has the value i had
                // before the step, so it parses as plain i.
                ++i;
            } else {
                break;
            }
            n->end = i;
        }
        return n;
    }

    Node Primary(std::size_t& i) {
        const std::size_t first = i;
        if (i >= limit_) return Make(ExprNode::Kind::Other, first);
        const SourceToken& w = t_[i];
        if (w.kind == SourceToken::Kind::Number) {
            Node n = Make(ExprNode::Kind::Number, first);
            n->value = NumberValue(w.text);
            n->end = ++i;
            return n;
        }
        if (w.kind == SourceToken::Kind::String) {
            Node n = Make(ExprNode::Kind::String, first);
            while (i < limit_ && t_[i].kind == SourceToken::Kind::String) ++i;
            n->end = i;
            return n;
        }
        if (w.kind == SourceToken::Kind::Char) {
            Node n = Make(ExprNode::Kind::Char, first);
            n->end = ++i;
            return n;
        }
        if (w.Is("(")) {
            const std::size_t close = std::min(MatchingClose(t_, i), limit_);
            ++i;
            ExprParser inner(t_, close);
            Node n = inner.Parse(i);
            i = close + 1;
            // A C-style cast "(int)x": the operand follows.
            if (!Ends(i) && n->kind == ExprNode::Kind::Name &&
                (t_[i].IsIdentifier() || t_[i].kind == SourceToken::Kind::Number ||
                 t_[i].Is("("))) {
                // The type is dropped and the operand stands for the whole cast. A following "-"
                // is not among the tokens tested, so "(a) - 1" stays a subtraction.
                return Unary(i);
            }
            return n;
        }
        if (w.Is("{")) {
            const std::size_t close = std::min(MatchingClose(t_, i), limit_);
            Node n = Make(ExprNode::Kind::Brace, first);
            ++i;
            Items(i, close, n->items);
            i = close + 1;
            n->end = i;
            return n;
        }
        if (w.Is("[")) {
            // A lambda: its captures, parameters and body.
            i = std::min(MatchingClose(t_, i), limit_) + 1;
            if (At(i, "(")) i = std::min(MatchingClose(t_, i), limit_) + 1;
            while (i < limit_ && !t_[i].Is("{") && !t_[i].Is(";")) ++i;
            if (At(i, "{")) i = std::min(MatchingClose(t_, i), limit_) + 1;
            // The whole lambda is one opaque node, so commas and semicolons in its body cannot
            // disturb the argument list it stands in.
            Node n = Make(ExprNode::Kind::Other, first);
            n->end = i;
            return n;
        }
        if (w.IsIdentifier()) {
            if (w.Is("true") || w.Is("false")) {
                Node n = Make(ExprNode::Kind::Number, first);
                // Booleans become 1 and 0, so a condition can be computed like any other number.
                n->value = w.Is("true") ? 1 : 0;
                n->end = ++i;
                return n;
            }
            if (w.Is("sizeof") || w.Is("alignof") || w.Is("new") || w.Is("typeid")) {
                ++i;
                while (i < limit_ && !Ends(i) && !t_[i].Is("(")) ++i;
                // The operand in parentheses is passed over without being parsed, since the result
                // is not a value this tree could give.
                if (At(i, "(")) i = std::min(MatchingClose(t_, i), limit_) + 1;
                Node n = Make(ExprNode::Kind::Other, first);
                n->end = i;
                return n;
            }
            Node n = Make(ExprNode::Kind::Name, first);
            // Qualified names, with template arguments: std::array<int, 9>, edition::kIsBase.
            while (i < limit_) {
                if (t_[i].Is("typename") || t_[i].Is("template") || t_[i].Is("const")) {
                    ++i;
                    continue;
                }
                if (!t_[i].IsIdentifier()) break;
                // The text ends up as the last part of the name and `qualified` as the full path
                // without template arguments: "edition::kIsBase" gives "kIsBase" and
                // "edition::kIsBase".
                n->text = t_[i].text;
                n->qualified += t_[i].text;
                ++i;
                std::size_t close = 0;
                // When the "<" opens no list it is left in place, and Binary reads it as a
                // comparison. For "std::array<int, 9>" the kept range covers "int, 9".
                if (i < limit_ && t_[i].Is("<") && IsTemplateOpen(t_, i, close) && close < limit_) {
                    n->templateFirst = i + 1;
                    n->templateEnd = close;
                    i = close + 1;
                }
                if (At(i, "::") && i + 1 < limit_ && t_[i + 1].IsIdentifier()) {
                    n->qualified += "::";
                    ++i;
                    continue;
                }
                break;
            }
            n->end = i;
            return n;
        }
        // A leading "::" is dropped, so a name written from the global scope reads the same as one
        // without it.
        if (w.Is("::")) {
            ++i;
            return Primary(i);
        }
        // Consuming the unknown token keeps the callers moving forward.
        Node n = Make(ExprNode::Kind::Other, first);
        n->end = ++i;
        return n;
    }

    const Tokens& t_;
    std::size_t limit_;
};

}  // namespace

// A pack may be empty and so requires nothing: "(int a, int b = 0, Args... rest)" requires 1.
std::size_t SourceFunction::RequiredArgs() const {
    std::size_t required = 0;
    for (const auto& p : params)
        if (!p.hasDefault && !p.pack) ++required;
    return required;
}

// A pack in last place takes any number more. This checks the upper bound alone; the lower one
// comes from RequiredArgs.
bool SourceFunction::TakesAtMost(std::size_t count) const {
    return count <= params.size() || (!params.empty() && params.back().pack);
}

// Bodies nest, so among those holding the token the one that opens last is the innermost; a token
// in a named lambda gives the lambda, not the function around it. The result is -1 outside all
// bodies.
int SourceModel::FunctionAt(int file, std::size_t token) const {
    int best = -1;
    for (std::size_t f = 0; f < functions.size(); ++f) {
        const SourceFunction& fn = functions[f];
        if (fn.file != file || !fn.Contains(token)) continue;
        if (best < 0 || fn.bodyOpen > functions[static_cast<std::size_t>(best)].bodyOpen)
            best = static_cast<int>(f);
    }
    return best;
}

// Reads a single expression and stops at `limit` or at the first token that cannot continue it.
// How far it got is not returned, so tokens left over go unnoticed by the caller.
std::unique_ptr<ExprNode> ParseExpression(const std::vector<SourceToken>& tokens,
                                          std::size_t first, std::size_t limit) {
    ExprParser parser(tokens, limit);
    std::size_t i = first;
    return parser.Parse(i);
}

// The files and their tokens must be in place beforehand. Nothing is cleared first, so a second
// run on the same model would append its functions and constants again.
void BuildSourceModel(SourceModel& model) {
    for (std::size_t f = 0; f < model.files.size(); ++f) {
        StructureReader reader(model, static_cast<int>(f));
        reader.Read();
    }
}

std::string TokenText(const std::vector<SourceToken>& tokens, std::size_t first,
                      std::size_t end) {
    std::string text;
    for (std::size_t i = first; i < end && i < tokens.size(); ++i) {
        // A space is put only between two tokens that are not punctuation, so "const", "int", "&"
        // join to "const int&". The test for "const " in StructureReader::Function depends on this
        // spacing.
        const bool word = tokens[i].kind != SourceToken::Kind::Punct;
        if (!text.empty() && word && i > first && tokens[i - 1].kind != SourceToken::Kind::Punct)
            text += ' ';
        text += tokens[i].text;
    }
    return text;
}

}  // namespace nv7::pack
