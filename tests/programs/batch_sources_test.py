#!/usr/bin/env python3
"""tools/batch-sources on small trees: which sources it lets share a batch, and which it keeps
apart (a batch that met a name twice would fail, or quietly call another source's overload).

    batch_sources_test.py TOOL
"""
import os
import subprocess
import sys
import tempfile

TOOL = sys.argv[1]

HEADER = """#pragma once
namespace nv7 {
inline constexpr int kSeaAreaCount = 8;
int Money(long amount);
}
"""

# Each case: the files (name -> text; the .cpp files are the sources), then the pairs that must
# share a batch and the pairs that must not.
CASES = [
    ("unrelated sources share a batch", {
        "a.cpp": "namespace nv7 { namespace { constexpr int kRed = 1; } int A() { return kRed; } }",
        "b.cpp": "namespace nv7 { namespace { int Twice(int v) { return 2 * v; } } int B() { return Twice(1); } }",
    }, [("a.cpp", "b.cpp")], []),
    ("one private constant in two sources", {
        "a.cpp": "namespace nv7 { namespace { constexpr int kRed = 1; } }",
        "b.cpp": "namespace nv7 { namespace { constexpr int kRed = 2; } }",
    }, [], [("a.cpp", "b.cpp")]),
    ("private functions of one name and other parameters", {
        "a.cpp": "namespace nv7 { namespace {\nint Pick(int v) { return v; }\n} }",
        "b.cpp": "namespace nv7 {\nstatic long Pick(long v) { return v; }\nlong B() { return Pick(1); } }",
    }, [], [("a.cpp", "b.cpp")]),
    ("a private name another source only mentions", {
        "a.cpp": "namespace nv7 { namespace { struct SRow { int n; }; } }",
        "b.cpp": "namespace nv7 { int B(const struct Table& t) { return t.SRow(); } }",
    }, [], [("a.cpp", "b.cpp")]),
    ("a private name a header of another source declares", {
        "a.cpp": "namespace nv7 { namespace { constexpr int kSeaAreaCount = 3; } }",
        "b.cpp": '#include "area.h"\nnamespace nv7 { int B() { return 0; } }',
    }, [], [("a.cpp", "b.cpp")]),
    ("a private function a header declares for others", {
        "a.cpp": "namespace nv7 { namespace { int Money(int) { return 1; } } }",
        "b.cpp": '#include "area.h"\nnamespace nv7 { long B() { return 0; } }',
    }, [], [("a.cpp", "b.cpp")]),
    ("constants at namespace scope, static variables and function pointers are the source's own", {
        "a.cpp": "namespace nv7 { const char* const kTitle = \"Title.nv7\";\n"
                 "static int g_count = 0;\nvoid (*g_player)(int) = nullptr; }",
        "b.cpp": "namespace nv7 { int kTitle, g_count, g_player; }",
        "c.cpp": "namespace nv7 { int Other(); }",
    }, [("a.cpp", "c.cpp")], [("a.cpp", "b.cpp")]),
    ("a type the base edition declares again inside its own namespace", {
        "scene.h": "namespace nv7 { class CScene; }",
        "base_scene.h": '#include "scene.h"\nnamespace nv7::base { class CScene {}; }',
        "a.cpp": '#include "base_scene.h"\nnamespace nv7::base { void A() {} }',
        "b.cpp": '#include "scene.h"\nnamespace nv7::base { void B(CScene&) {} }',
        "c.cpp": '#include "scene.h"\nnamespace nv7 { void C(CScene&) {} }',
    }, [("a.cpp", "c.cpp")], [("a.cpp", "b.cpp")]),
    ("a function two headers declare, one overload each", {
        "ui.h": "namespace nv7 { int Talk(int post, const int* table, int n = 0); }",
        "world.h": "namespace nv7 { void Talk(int post, long table); }",
        "a.cpp": '#include "ui.h"\nnamespace nv7 { void A() {} }',
        "b.cpp": '#include "world.h"\nnamespace nv7 { void B() { Talk(1, 2); } }',
        "c.cpp": '#include "ui.h"\n#include "world.h"\nnamespace nv7 { void C() { Talk(1, 2); } }',
    }, [("a.cpp", "c.cpp")], [("a.cpp", "b.cpp")]),
    ("names in comments, strings and public definitions keep no source apart", {
        "a.cpp": "namespace nv7 { namespace { constexpr int kRed = 1; } int Shared() { return kRed; } }",
        "b.cpp": "// kRed\nnamespace nv7 { const char* B() { return \"kRed\"; } int Shared(); }",
    }, [("a.cpp", "b.cpp")], []),
]


def batches(folder, sources, size=8):
    output = os.path.join(folder, "batches.txt")
    subprocess.run([sys.executable, TOOL, str(size), output] +
                   [os.path.join(folder, s) for s in sources], check=True, capture_output=True)
    result = {}
    with open(output) as f:
        for line in f:
            path, batch = line.strip().split("|")
            result[os.path.basename(path)] = batch
    return result


def write(folder, files):
    for name, text in files.items():
        with open(os.path.join(folder, name), "w") as f:
            f.write(text + "\n")


def main():
    failures = []
    for title, sources, together, apart in CASES:
        with tempfile.TemporaryDirectory() as folder:
            # The tool finds a header from the top of the tree or beside the source.
            write(folder, {"area.h": HEADER})
            write(folder, sources)
            found = batches(folder, sorted(s for s in sources if s.endswith(".cpp")))
            for a, b in together:
                if not found[a] or found[a] != found[b]:
                    failures.append(f"{title}: {a} and {b} should share a batch ({found})")
            for a, b in apart:
                if found[a] and found[a] == found[b]:
                    failures.append(f"{title}: {a} and {b} should not share a batch ({found})")

    with tempfile.TemporaryDirectory() as folder:
        # A using-directive would reach the sources after it: its source compiles alone.
        write(folder, {"a.cpp": "namespace nv7 { using namespace lines; }", "b.cpp": "int B();"})
        if batches(folder, ["a.cpp", "b.cpp"])["a.cpp"] != "":
            failures.append("a source with a using-directive should compile alone")
        # No batch holds more than its size.
        write(folder, {f"s{n}.cpp": f"int S{n}();" for n in range(5)})
        found = batches(folder, [f"s{n}.cpp" for n in range(5)], size=2)
        if max(list(found.values()).count(b) for b in set(found.values())) > 2:
            failures.append(f"batches of two hold more ({found})")
        # A source changed since the last run is read again, not taken from what was remembered.
        write(folder, {"a.cpp": "namespace { int kRed; }", "b.cpp": "namespace { int kBlue; }"})
        first = batches(folder, ["a.cpp", "b.cpp"])
        write(folder, {"b.cpp": "namespace { int kRed; /* now longer */ }"})
        second = batches(folder, ["a.cpp", "b.cpp"])
        if first["a.cpp"] != first["b.cpp"] or second["a.cpp"] == second["b.cpp"]:
            failures.append(f"a changed source kept its old names ({first} then {second})")

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
