"""Each level's budget from how the solver's bots play it: the level mode's shots, the puzzle
mode's shots between drops, the speed mode's descent.

A level's difficulty D is 1 - the casual bot's win rate, and every level has a target D on the
curve (ladder.target_difficulty). Its budget is the one whose D comes nearest that target within
what the expert needs:
- level mode: played with generous shots, the casual bot's shots per seed give its win rate at any
  budget; the budget is the least one the casual bot wins at the target rate, but at least one
  more than the expert ever needed and at most the expert's worst tenth plus a slack that shrinks
  over the set;
- puzzle and speed mode: a ladder of settings from easy to hard is searched by bisection with the
  casual bot; the expert then plays the setting found, and one it does not clear cleanly is eased
  a step at a time.
A level that no budget fits (the expert cannot clear it, or the casual bot is far from its target
even at the easiest budget) is returned as unfit: its layout should be drawn anew.
"""

import dataclasses
import math
import os
import shutil
import tempfile

import chapter as chapter_file
import content
import ladder

GENEROUS_SHOTS = 90
DROPS = (14, 12, 10, 8, 7, 6, 5, 4)
SPEEDS = (0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.10, 0.12)
CASUAL_SEEDS, PROBE_SEEDS, EXPERT_SEEDS = 100, 40, 20
BISECTION_ROUNDS, EASING_ROUNDS = 3, 3
# Slack over the expert's worst tenth, from the first calibrated level to the last planned one.
SLACK_FIRST, SLACK_LAST = 1.5, 0.3
FIRST_ID, LAST_ID = 1011, 1300
# A level whose casual win rate stays this far below its target's, however generous, is unfit.
UNFIT_MARGIN = 0.25


def slack(level_id):
    share = min(max((level_id - FIRST_ID) / (LAST_ID - FIRST_ID), 0), 1)
    return SLACK_FIRST + (SLACK_LAST - SLACK_FIRST) * share


class Plays:
    """Runs the solver on the chapter's levels with some of their budgets changed, in a copy of
    the assets, and gives back each level's summary and plays."""

    def __init__(self, chapter, assets, solver, jobs):
        self.chapter, self.solver, self.jobs = chapter, solver, jobs
        self.work = tempfile.mkdtemp(prefix="hexpop-calibrate-")
        self.assets = os.path.join(self.work, "assets")
        shutil.copytree(assets, self.assets)

    def close(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def run(self, levels, bot, seeds):
        """{id: (summary, [play, ...])} for `levels`, each played as given."""
        changed = {level.id: level for level in levels}
        content.write_content(chapter_file.Chapter(self.chapter.number, [changed.get(level.id, level)
                                                                         for level in self.chapter.levels]), self.assets)
        out = os.path.join(self.work, "plays.jsonl")
        if os.path.exists(out):
            os.remove(out)
        summaries = ladder.run_bot(self.solver, self.assets, bot, list(changed), seeds, self.jobs, out=out)
        plays = {level_id: [] for level_id in changed}
        for play in ladder.read_plays(out):
            plays[play["level"]].append(play)
        return {level_id: (summaries[level_id], plays[level_id]) for level_id in changed}


def difficulty(summary):
    return 1 - summary["wins"] / summary["plays"]


def shots_budget(level, target, casual_plays, expert_plays, expert_summary):
    """The level mode's shots, or None when the level is unfit."""
    expert_needs = sorted(len(play["touches"]) for play in expert_plays if play["won"])
    casual_needs = sorted(len(play["touches"]) for play in casual_plays if play["won"])
    if len(expert_needs) < len(expert_plays) or len(casual_needs) < (1 - target - UNFIT_MARGIN) * len(casual_plays):
        return None
    wanted = max(1, math.ceil((1 - target) * len(casual_plays)))
    casual_budget = casual_needs[wanted - 1] if wanted <= len(casual_needs) else GENEROUS_SHOTS
    least = expert_needs[-1] + 1
    most = math.ceil(expert_summary["worst_tenth_shots"] * (1 + slack(level.id))) + 2
    shots = max(least, min(casual_budget, most))
    casual_wins = sum(need <= shots for need in casual_needs)
    print(f"{level.id} level  shots {shots}: casual D {1 - casual_wins / len(casual_plays):.2f} (target {target:.2f}), "
          f"the expert needed {least - 1} at most", flush=True)
    return shots


def setting_ladder(level):
    return DROPS if level.mode == "puzzle" else SPEEDS


def with_step(level, step):
    value = setting_ladder(level)[step]
    return dataclasses.replace(level, **({"drop": value} if level.mode == "puzzle" else {"speed": value}))


def calibrate_level_mode(plays, levels, targets):
    generous = [dataclasses.replace(level, shots=GENEROUS_SHOTS) for level in levels]
    casual = plays.run(generous, "casual", CASUAL_SEEDS)
    expert = plays.run(generous, "expert", EXPERT_SEEDS)
    budgets, unfit = {}, []
    for level in levels:
        shots = shots_budget(level, targets[level.id], casual[level.id][1], expert[level.id][1], expert[level.id][0])
        if shots is None:
            unfit.append(level.id)
        else:
            budgets[level.id] = dataclasses.replace(level, shots=shots)
    return budgets, unfit


def bisect_steps(plays, levels, targets):
    """Each level's step on its ladder whose casual D came nearest its target."""
    bounds = {level.id: (0, len(setting_ladder(level)) - 1) for level in levels}
    tried = {level.id: {} for level in levels}
    for _ in range(BISECTION_ROUNDS):
        probing = [level for level in levels if bounds[level.id][0] <= bounds[level.id][1]]
        if not probing:
            break
        steps = {level.id: sum(bounds[level.id]) // 2 for level in probing}
        runs = plays.run([with_step(level, steps[level.id]) for level in probing], "casual", PROBE_SEEDS)
        for level in probing:
            step, measured = steps[level.id], difficulty(runs[level.id][0])
            tried[level.id][step] = measured
            low, high = bounds[level.id]
            bounds[level.id] = (step + 1, high) if measured < targets[level.id] else (low, step - 1)
    return {level.id: min(tried[level.id], key=lambda step: (abs(tried[level.id][step] - targets[level.id]), step))
            for level in levels}, tried


def calibrate_pressure(plays, levels, targets):
    """Puzzle and speed levels at the hardest setting near their target that the expert clears."""
    steps, tried = bisect_steps(plays, levels, targets)
    # Too hard even at the easiest setting: bisection only goes there when every harder one was.
    budgets, unfit = {}, [level.id for level in levels if tried[level.id].get(0, 0) > targets[level.id] + UNFIT_MARGIN]
    pending = [level for level in levels if level.id not in unfit]
    for _ in range(EASING_ROUNDS):
        if not pending:
            break
        runs = plays.run([with_step(level, steps[level.id]) for level in pending], "expert", EXPERT_SEEDS)
        still = []
        for level in pending:
            if not runs[level.id][0]["gate"]:
                budgets[level.id] = with_step(level, steps[level.id])
                print(f"{level.id} {level.mode} step {steps[level.id]}: casual D by step "
                      f"{dict(sorted(tried[level.id].items()))} (target {targets[level.id]:.2f})", flush=True)
            elif steps[level.id] == 0:
                unfit.append(level.id)
            else:
                steps[level.id] -= 1
                still.append(level)
        pending = still
    unfit += [level.id for level in pending]
    return budgets, unfit


def calibrate(chapter, levels, assets, solver, jobs):
    """({id: the level with its budget}, [ids of unfit levels])."""
    numbers = {level.id: number for number, level in enumerate(chapter.levels, 1)}
    targets = {level.id: ladder.target_difficulty(numbers[level.id]) for level in levels}
    plays = Plays(chapter, assets, solver, jobs)
    try:
        budgets, unfit = calibrate_level_mode(plays, [level for level in levels if level.mode == "level"], targets)
        pressure, pressure_unfit = calibrate_pressure(plays, [level for level in levels if level.mode != "level"], targets)
    finally:
        plays.close()
    return {**budgets, **pressure}, unfit + pressure_unfit
