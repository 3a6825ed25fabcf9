"""The check of the game's calls into the C library's inexact functions: it names each call with
its file, line and what to call instead, and passes what only looks like one."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "exact_math_calls.py")

CLEAN = """#include "engine/math/ExactMath.h"
float a = engine::exact::sin(t) + exact::atan2(y, x) + std::sqrt(s) + std::fmod(d, 360.0f);
logger.log("level 3"); sink->exp(2); float b = mylog(c) + expected(d);
// std::sin(x) in a comment, /* pow(2, 3) */ in another
const char* text = "std::exp(1) in a string";
"""


class ExactMathCallsTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name

    def tearDown(self):
        self.folder.cleanup()

    def write(self, relative, text):
        path = os.path.join(self.root, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as out:
            out.write(text)

    def check(self):
        return subprocess.run([sys.executable, SCRIPT, self.root], capture_output=True, text=True)

    def test_each_call_is_named_with_its_file_line_and_replacement(self):
        self.write("game/effects/Wobble.cpp", CLEAN + "float a = std::sin(t);\n"
                   "double p = pow(2.0, x) * ::cosf(y);\n")
        self.write("session/Aim.h", "inline float aim(float x) { return std::atan2 (x, 1.0f); }\n")
        done = self.check()
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stderr.splitlines(), [
            "game/effects/Wobble.cpp:6: std::sin differs in its last bits between C libraries; "
            "call engine::exact::sin (engine/math/ExactMath.h)",
            "game/effects/Wobble.cpp:7: pow differs in its last bits between C libraries; "
            "there is no exact pow yet: add one to engine/math/ExactMath.h and call it",
            "game/effects/Wobble.cpp:7: ::cosf differs in its last bits between C libraries; "
            "call engine::exact::cos (engine/math/ExactMath.h)",
            "session/Aim.h:1: std::atan2 differs in its last bits between C libraries; "
            "call engine::exact::atan2 (engine/math/ExactMath.h)",
        ])

    def test_exact_calls_lookalikes_and_the_drawing_code_pass(self):
        for folder in ("engine", "game", "content", "session"):
            self.write(f"{folder}/Clean.cpp", CLEAN)
        self.write("engine/math/ExactMath.cpp", "float sin(float radians) { return float(std::sin(0.0)); }\n")
        self.write("render/Sky.cpp", "float glow = std::cos(phase);\n")
        done = self.check()
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stderr, "")


if __name__ == "__main__":
    unittest.main()
