#!/usr/bin/env python3
"""Makes and checks Hexpop's levels from a chapter file (see chapter.py for its format).

    levels.py write                  the layouts and the section, speedmode, mapbg, levelopen tables
    levels.py check [--renders DIR]  every layout and table row the game reads; renders each
                                     layout with tmxrasterizer (the images go to DIR if given)
    levels.py playtest [ID ...]      a greedy player's worst game of each level against its settings
    levels.py list                   the level list

Options: --chapter FILE (default chapter1.txt here), --assets DIR (default the repository's).
Python 3 standard library only; the check's renders need Tiled (apt-get install -y tiled).
"""

import argparse
import math
import os
import sys

import chapter as chapter_file
import checks
import content
import hexgrid
import playtest

HERE = os.path.dirname(os.path.abspath(__file__))
REPOSITORY = os.path.dirname(os.path.dirname(HERE))
ART_TOOL = os.path.join(REPOSITORY, "build-art", "tools", "art", "hexpop-art")
COLOUR_NAMES = {1: "red", 2: "orange", 3: "yellow", 4: "green", 5: "blue", 6: "purple", 7: "pink"}
# Level-mode shots must cover the greedy player's worst game by half again and a few more:
# people miss, and they cannot see every shot it sees.
SHOTS_FACTOR, SHOTS_EXTRA = 1.5, 5
# Puzzle and speed levels: the greedy player must win every game, this far above the line.
CLEARANCE_MARGIN = 3 * playtest.ROW_HEIGHT


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("command", choices=("write", "check", "playtest", "list"))
    parser.add_argument("ids", nargs="*", type=int, help="playtest: only these levels")
    parser.add_argument("--chapter", default=os.path.join(HERE, "chapter1.txt"))
    parser.add_argument("--assets", default=os.path.join(REPOSITORY, "assets"))
    parser.add_argument("--renders", help="check: keep the rendered layouts in this folder")
    parser.add_argument("--seeds", type=int, default=40, help="playtest: games per level")
    args = parser.parse_intermixed_args()
    try:
        chapter = chapter_file.read_chapter(args.chapter)
    except chapter_file.ChapterError as error:
        sys.exit(str(error))
    commands = {"write": write, "check": check, "playtest": run_playtest, "list": list_levels}
    sys.exit(commands[args.command](chapter, args))


def write(chapter, args):
    problems = checks.chapter_problems(chapter)
    if problems:
        return report(problems)
    content.write_content(chapter, args.assets)
    print(f"wrote {len(chapter.levels)} levels and 4 tables under {args.assets}")
    return 0


def check(chapter, args):
    problems = checks.chapter_problems(chapter)
    for level in chapter.levels:
        problems += checks.layout_file_problems(args.assets, level)
    problems += checks.generated_file_problems(chapter, args.assets)
    problems += checks.table_problems(args.assets)
    if os.access(ART_TOOL, os.X_OK):
        problems += checks.art_road_problems(ART_TOOL)
    else:
        print(f"note: {ART_TOOL} is not built; the road is not compared with the art")
    problems += checks.render_problems(chapter, args.assets, args.renders)
    if not problems:
        print(f"{len(chapter.levels)} levels and 7 tables are fine")
    return report(problems)


def run_playtest(chapter, args):
    problems = []
    for level in chapter.levels:
        if args.ids and level.id not in args.ids:
            continue
        verdict = playtest.judge(level, args.seeds)
        print(describe_verdict(verdict))
        problems += verdict_problems(verdict)
    return report(problems)


def describe_verdict(verdict):
    level, games = verdict.level, verdict.games
    head = f"{level.id} {level.mode:6} won {verdict.wins}/{len(games)}"
    if level.mode == "level":
        needs = verdict.needs
        return f"{head}  shots {level.shots}; games need {needs[len(needs) // 2]} (median) to {needs[-1]}"
    clearance = min(game.clearance for game in games)
    return f"{head}  worst game: {max(game.shots for game in games)} shots, lowest row kept {clearance:.0f} above the line"


def verdict_problems(verdict):
    level = verdict.level
    if verdict.wins < len(verdict.games):
        return [f"level {level.id}: the greedy player lost {len(verdict.games) - verdict.wins} games"]
    if level.mode == "level":
        enough = math.ceil(SHOTS_FACTOR * verdict.needs[-1] + SHOTS_EXTRA)
        if level.shots < enough:
            return [f"level {level.id}: {level.shots} shots leave too little room over {verdict.needs[-1]}; "
                    f"give it shots={enough}"]
    elif min(game.clearance for game in verdict.games) < CLEARANCE_MARGIN:
        return [f"level {level.id}: the board came within {CLEARANCE_MARGIN} units of the danger line"]
    return []


def list_levels(chapter, args):
    for level in chapter.levels:
        print(f"{level.id}  {level.mode:6}  {setting(level):10}  "
              f"{' '.join(COLOUR_NAMES[c] for c in hexgrid.colours_present(level.grid))}"
              f"{'  +stones' if any(hexgrid.STONE in row for row in level.grid) else ''}  {level.about}")
    return 0


def setting(level):
    if level.mode == "level":
        return f"shots {level.shots}"
    return f"drop {level.drop}" if level.mode == "puzzle" else f"speed {level.speed:g}"


def report(problems):
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    main()
