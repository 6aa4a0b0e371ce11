"""The generator's check mode: quiet on what it made, failing on a stale, missing or hand-changed file.

Run from res/tools: python3 -m unittest game_art.check_test"""
import contextlib
import io
import shutil
import tempfile
import unittest
from pathlib import Path

from . import __main__ as cli
from . import base


def run(*args):
    err = io.StringIO()
    with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(err):
        code = cli.main(list(args))
    return code, err.getvalue()


class CheckMode(unittest.TestCase):
    def setUp(self):
        self.res = Path(tempfile.mkdtemp(prefix="game_art_"))
        self.addCleanup(shutil.rmtree, self.res)

    def made(self, suffix):
        listed = (self.res / base.MANIFEST).read_text().split()
        return self.res / next(rel for rel in listed if rel.endswith(suffix))

    def test_fresh_output_passes_and_each_kind_of_staleness_fails(self):
        self.assertEqual(run("--res", str(self.res))[0], 0)
        self.assertEqual(run("--res", str(self.res), "--check"), (0, ""))
        cases = [
            ("changed sound", ".mp3", lambda p: p.write_bytes(p.read_bytes()[:-1] + b"\1"), ""),
            ("missing sound", ".mp3", lambda p: p.unlink(), " (missing)"),
            ("changed picture", ".png", lambda p: p.write_bytes(p.read_bytes() + b"\0"), ""),
            ("edited descriptor", ".json", lambda p: p.write_text(p.read_text() + " "), ""),
        ]
        for name, suffix, spoil, note in cases:
            with self.subTest(name):
                try:
                    path = self.made(suffix)
                except StopIteration:
                    continue  # no maker of this kind yet
                kept = path.read_bytes()
                spoil(path)
                code, err = run("--res", str(self.res), "--check")
                self.assertEqual(code, 1)
                self.assertIn(str(path.relative_to(self.res)) + note, err)
                path.write_bytes(kept)
        self.assertEqual(run("--res", str(self.res), "--check")[0], 0)

    def test_same_inputs_give_the_same_bytes(self):
        first = base.Output(check=True, root=self.res)
        second = base.Output(check=True, root=self.res)
        for _, make in cli.MAKERS:
            make(base.Tables(), first)
            make(base.Tables(), second)
        self.assertTrue(first.files)
        self.assertEqual(first.files, second.files)

    def test_a_table_naming_a_new_file_makes_check_fail(self):
        self.assertEqual(run("--res", str(self.res), "--only", "sounds")[0], 0)
        tables = Path(tempfile.mkdtemp(prefix="game_art_tables_"))
        self.addCleanup(shutil.rmtree, tables)
        for f in base.TABLES.glob("*.json"):
            shutil.copy(f, tables / f.name)
        sound = tables / "sound.json"
        sound.write_text(sound.read_text(encoding="utf-8").replace("sound/battle_sound/zhujiemian.mp3",
                                                                   "sound/battle_sound/new_tune.mp3"), encoding="utf-8")
        code, err = run("--res", str(self.res), "--tables", str(tables), "--check", "--only", "sounds")
        self.assertEqual(code, 1)
        self.assertIn("sound/battle_sound/new_tune.mp3 (missing)", err)


if __name__ == "__main__":
    unittest.main()
