#!/usr/bin/env python3
"""Writes Hexpop's screen layouts ("GameUI/*.csb") from screens.py.

    tools/layouts/make_layouts.py [ASSETS_DIR]     (default: the repository's assets/)
"""

import json
import pathlib
import re
import sys

from screens import SCREENS


def to_text(layout):
    """Pretty JSON with each short list of numbers kept on one line."""
    def whole(value):
        if isinstance(value, float) and value.is_integer():
            return int(value)
        if isinstance(value, dict):
            return {key: whole(item) for key, item in value.items()}
        if isinstance(value, list):
            return [whole(item) for item in value]
        return value
    pretty = json.dumps(whole(layout), indent=2, ensure_ascii=False)
    numbers = re.compile(r"\[\s*(-?[\d.]+(?:,\s*-?[\d.]+)*)\s*\]")
    return numbers.sub(lambda found: "[" + re.sub(r",\s*", ", ", found.group(1)) + "]", pretty) + "\n"


def main():
    repo = pathlib.Path(__file__).resolve().parents[2]
    assets = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else repo / "assets"
    out_dir = assets / "GameUI"
    for file_name, build in SCREENS.items():
        path = out_dir / file_name
        path.write_text(to_text(build()), encoding="utf-8")
        print(path)


if __name__ == "__main__":
    main()
