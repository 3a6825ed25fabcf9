"""Fails when the game's code calls a C library function whose last bits differ between the
desktop's glibc and the page's musl: a game recorded on one build would not replay on the other.
Usage: exact_math_calls.py SOURCE_ROOT (checks engine/, game/, content/ and session/ below it)."""
import os
import re
import sys

FOLDERS = ("engine", "game", "content", "session")
# The engine's own versions, in engine/math/ExactMath.h (the one place that defines them).
HEADER = "engine/math/ExactMath.h"
EXACT = {"sin", "cos", "tan", "asin", "atan", "atan2"}
INEXACT = EXACT | {"acos", "sinh", "cosh", "tanh", "asinh", "acosh", "atanh", "pow", "exp", "exp2", "expm1",
                   "log", "log2", "log10", "log1p", "hypot", "cbrt", "erf", "erfc", "tgamma", "lgamma"}
ALLOWED = {HEADER, "engine/math/ExactMath.cpp"}
SOURCES = (".cpp", ".h", ".hpp", ".inl")

# std::sin( ::sin( sin( sinf( sinl( -- not exact::sin( nor a member's .log( or ->log(.
CALL = re.compile(r"(?<![\w:.>])((?:std)?::)?(" + "|".join(sorted(INEXACT, key=len, reverse=True)) +
                  r")([fl]?)\s*\(")
STRING = re.compile(r'"(?:[^"\\]|\\.)*"' + r"|'(?:[^'\\]|\\.)*'")
COMMENT = re.compile(r"//.*|/\*.*?\*/")


def code_of(line):
    """The line without its string literals and comments."""
    return COMMENT.sub("", STRING.sub('""', line))


def advice(name):
    if name in EXACT:
        return f"call engine::exact::{name} ({HEADER})"
    return f"there is no exact {name} yet: add one to {HEADER} and call it"


def findings(root):
    found = []
    for folder in FOLDERS:
        for directory, _, files in sorted(os.walk(os.path.join(root, folder))):
            for name in sorted(files):
                path = os.path.join(directory, name)
                relative = os.path.relpath(path, root).replace(os.sep, "/")
                if not name.endswith(SOURCES) or relative in ALLOWED:
                    continue
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        for call in CALL.finditer(code_of(line)):
                            spelled = (call.group(1) or "") + call.group(2) + call.group(3)
                            found.append(f"{relative}:{number}: {spelled} differs in its last bits between "
                                         f"C libraries; {advice(call.group(2))}")
    return found


def main():
    if len(sys.argv) != 2 or not os.path.isdir(sys.argv[1]):
        print("usage: exact_math_calls.py SOURCE_ROOT", file=sys.stderr)
        return 2
    found = findings(sys.argv[1])
    for line in found:
        print(line, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
