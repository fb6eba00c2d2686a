#!/usr/bin/env python3
"""Writes OUTPUT, the font FONT cut down to the letters the page can show: Latin,
punctuation, and every character in the text files of ASSETS (scenes, templates, the
day table). Usage: SubsetFont.py FONT OUTPUT ASSETS."""
import pathlib
import subprocess
import sys

font, output, assets = sys.argv[1:4]
letters = set()
for path in pathlib.Path(assets).rglob("*"):
    if path.suffix in (".json", ".csv", ".txt") and path.is_file():
        letters |= set(path.read_bytes().decode("utf-8", errors="ignore"))
text = pathlib.Path(output + ".letters")
text.write_text("".join(sorted(letters)), encoding="utf-8")
subprocess.run(["pyftsubset", font, "--output-file=" + output, "--text-file=" + str(text),
                "--unicodes=U+0020-007E,U+00A0-00FF,U+2010-205E,U+20AC,U+2190-2193,U+2713,U+FFFD",
                "--layout-features=*", "--no-hinting", "--drop-tables+=FFTM"], check=True)
text.unlink()
