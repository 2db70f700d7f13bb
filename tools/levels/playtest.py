"""A greedy player that sizes each level's shots, drops and speeds with room to spare.

It is no proof that a level can be won. It aims as the launcher does (straight, or off one side
wall, within the launcher's angles) at the empty cells it can see past the bubbles, and it
looks only at the two ready bubbles it can swap. Each level is played with many seeds of the
launcher's colours, dealt as the board deals them (only colours still on the board, a colour
less likely each time it is dealt), and the worst game is what a level is held against.
"""

import math
import random
from dataclasses import dataclass, field

import hexgrid

# The board of a 720 x 1280 window, in the board's own units (y up): the ceiling is 100 under
# the window's top, cells 65 wide and rows 58 apart from the left wall's column centre.
CEILING = 1280
ROW_HEIGHT = 58
CELL_WIDTH = 65
WALL_LEFT, WALL_RIGHT = 162, 812
# The bubble about to be shot, and the aims the launcher accepts (radians from the right).
LAUNCHER_X, LAUNCHER_Y = 480, 360
MIN_AIM, MAX_AIM = 0.26, 2.88
# A shot stops when it comes this close to a bubble's centre; its last step before that ends
# up to a step short of the cell it snaps into.
TOUCH = 50
LAST_STEP = 30
# Level mode keeps the lowest row's centre at this height after every shot.
LEVEL_MODE_Y = 750
# Puzzle and speed modes bring the lowest row's centre to START_Y and lose when it sinks below
# DANGER_Y; a few rows near the ceiling are pulled down to PUZZLE_PULL_Y / SPEED_PULL_Y.
START_Y = 900
DANGER_Y = 500
NEAR_CEILING_Y = CEILING - 179
PUZZLE_PULL_Y = CEILING - 180
SPEED_PULL_Y = CEILING - 100
# An unhurried pace in the speed mode (2 s a shot), and the still start while its tip shows.
FRAMES_PER_SHOT = 120
TIP_FRAMES = 150
GIVE_UP_AFTER = 400


class ColourSupply:
    """The board's weighted colour pick: weight 5 for a colour that (re)appears, 2 less when it
    is dealt (at least 1), 1 more when another one is."""

    def __init__(self, rng):
        self.rng = rng
        self.weights = [5] * 7

    def recount(self, present):
        for index in range(7):
            if index + 1 not in present:
                self.weights[index] = 0
            elif self.weights[index] == 0:
                self.weights[index] = 5

    def pick(self, present):
        if not present:
            return self.rng.randint(1, 7)
        draw = self.rng.randrange(sum(self.weights))
        chosen = next(i for i in range(7) if draw < sum(self.weights[:i + 1]))
        self.weights = [max(w - 2, 1) if i == chosen else w + 1 if w else 0 for i, w in enumerate(self.weights)]
        return chosen + 1


def lowest_row(grid, colours):
    return max((r for r, c in hexgrid.occupied(grid) if grid[r][c] in colours), default=0)


def home_y(grid):
    """The height of the lowest playing row's centre with the board at its home position."""
    return CEILING - lowest_row(grid, hexgrid.PLAYING_COLOURS) * ROW_HEIGHT - ROW_HEIGHT / 2


def centre(row, column):
    return column * CELL_WIDTH + row % 2 * (CELL_WIDTH // 2) + WALL_LEFT, CEILING - row * ROW_HEIGHT - ROW_HEIGHT / 2


def open_cells(grid):
    """Empty cells joined to the space below the board through empty cells, where a shot
    could stick: on row 0 or next to a bubble."""
    bottom = lowest_row(grid, hexgrid.LAYOUT_COLOURS) + 1
    while len(grid) <= bottom:
        grid.append([0] * hexgrid.COLUMNS)
    reached = {(bottom, c) for c in range(hexgrid.columns_in_row(bottom))}
    todo = list(reached)
    while todo:
        r, c = todo.pop()
        for cell in hexgrid.neighbours(r, c, bottom + 1):
            if cell not in reached and not grid[cell[0]][cell[1]]:
                reached.add(cell)
                todo.append(cell)
    return [(r, c) for r, c in reached
            if r == 0 or any(grid[n[0]][n[1]] for n in hexgrid.neighbours(r, c, len(grid)))]


def aim_paths(start, target):
    """The ways to fly from start to target that the launcher accepts: straight, or off one
    side wall. Each is a list of segments."""
    paths = [[(start, target)]]
    for wall in (WALL_LEFT, WALL_RIGHT):
        mirrored_x = 2 * wall - target[0]
        if mirrored_x == start[0]:
            continue
        t = (wall - start[0]) / (mirrored_x - start[0])
        if 0 < t < 1:
            bounce = (wall, start[1] + t * (target[1] - start[1]))
            paths.append([(start, bounce), (bounce, target)])
    return [path for path in paths if MIN_AIM < math.atan2(path[0][1][1] - start[1], path[0][1][0] - start[0]) < MAX_AIM]


def path_is_clear(path, bubbles):
    """Whether a shot along path passes every bubble until its last step."""
    (*early, (a, b)) = path
    length = math.dist(a, b)
    if length > LAST_STEP:
        shorten = (length - LAST_STEP) / length
        early.append((a, (a[0] + (b[0] - a[0]) * shorten, a[1] + (b[1] - a[1]) * shorten)))
    for (ax, ay), (bx, by) in early:
        dx, dy = bx - ax, by - ay
        span = dx * dx + dy * dy or 1
        for px, py in bubbles:
            t = min(max(((px - ax) * dx + (py - ay) * dy) / span, 0), 1)
            if (ax + t * dx - px) ** 2 + (ay + t * dy - py) ** 2 < TOUCH * TOUCH:
                return False
    return True


def targets(grid, offset):
    """The cells a shot can be aimed into, with the board lifted by offset."""
    start = (LAUNCHER_X, LAUNCHER_Y - offset)
    occupied = hexgrid.occupied(grid)
    reachable = []
    for cell in open_cells(grid):
        target = centre(*cell)
        # Shots only rise, so nothing more than a row above the target can be in the way.
        bubbles = [centre(r, c) for r, c in occupied if r >= cell[0] - 1]
        if any(path_is_clear(path, bubbles) for path in aim_paths(start, target)):
            reachable.append(cell)
    return reachable


def resolve(grid, cell, colour):
    """Attaches a shot as the board does: burst its group of 3 or more, drop what hangs free.
    Returns (burst, fallen)."""
    grid[cell[0]][cell[1]] = colour
    burst = hexgrid.group(grid, cell, colour)
    if len(burst) < 3:
        return 0, 0
    for r, c in burst:
        grid[r][c] = 0
    fallen = set(hexgrid.occupied(grid)) - hexgrid.supported(grid)
    for r, c in fallen:
        grid[r][c] = 0
    return len(burst), len(fallen)


def shot_value(grid, cell, colour):
    matched = len(hexgrid.group(grid, cell, colour))
    if matched < 3:
        # Build up groups, and do not let the board grow downward without need.
        return 10 * (matched - 1) - 2 * max(0, cell[0] - lowest_row(grid, hexgrid.PLAYING_COLOURS))
    trial = [row[:] for row in grid]
    burst, fallen = resolve(trial, cell, colour)
    return 1000 + 10 * burst + 15 * fallen


def best_shot(grid, queue, offset, rng):
    """(slot, cell): the best target for the first or, by swapping, the second ready bubble."""
    # With every open cell hidden a real shot still lands somewhere; let it land on any of them.
    cells = targets(grid, offset) or open_cells(grid)
    options = [(shot_value(grid, cell, queue[slot]), rng.random(), slot, cell)
               for slot in range(min(2, len(queue))) for cell in cells]
    _, _, slot, cell = max(options)
    return slot, cell


@dataclass
class Game:
    won: bool
    shots: int
    # Puzzle and speed modes: the least height the lowest row kept above the danger line.
    clearance: float = float("inf")


class Board:
    """How high the board sits, as each mode moves it after a shot."""

    def __init__(self, level, grid):
        self.level = level
        self.offset = max(0.0, START_Y - home_y(grid))
        self.count = 0
        self.frames = -TIP_FRAMES
        if level.mode == "level":
            self.after_shot(grid)

    def after_shot(self, grid):
        """Moves the board after a landed shot; returns the lowest row's new height."""
        if self.level.mode == "level":
            self.offset = max(0.0, LEVEL_MODE_Y - home_y(grid))
            return home_y(grid) + self.offset
        pull_to = PUZZLE_PULL_Y if self.level.mode == "puzzle" else SPEED_PULL_Y
        if home_y(grid) + self.offset >= NEAR_CEILING_Y:
            self.offset = min(self.offset, pull_to - home_y(grid))
        if self.level.mode == "puzzle":
            self.count += 1
            if self.count >= self.level.drop:
                self.offset -= ROW_HEIGHT
                self.count = 0
        else:
            self.frames += FRAMES_PER_SHOT
            self.offset -= self.level.speed * max(0, min(self.frames, FRAMES_PER_SHOT))
        return home_y(grid) + self.offset


def play(level, seed, shots=None):
    """One game of `level`; `shots` overrides a level-mode budget (None: the level's own)."""
    rng = random.Random(seed)
    grid = level.grid
    supply = ColourSupply(rng)
    supply.recount(hexgrid.colours_present(grid))
    budget = (level.shots if shots is None else shots) if level.mode == "level" else GIVE_UP_AFTER
    queue = [rng.randint(1, 7) for _ in range(min(level.ready, budget))]
    recolour(queue, grid, supply)
    board = Board(level, grid)
    game = Game(False, 0)
    while hexgrid.occupied(grid):
        if game.shots == budget:
            return game
        slot, cell = best_shot(grid, queue, board.offset, rng)
        queue[0], queue[slot] = queue[slot], queue[0]
        colour = queue.pop(0)
        queue.append(supply.pick(hexgrid.colours_present(grid)))
        game.shots += 1
        del queue[max(budget - game.shots, 0):]
        resolve(grid, cell, colour)
        supply.recount(hexgrid.colours_present(grid))
        recolour(queue, grid, supply)
        if hexgrid.occupied(grid):
            height = board.after_shot(grid)
            if level.mode != "level":
                game.clearance = min(game.clearance, height - DANGER_Y)
                if height < DANGER_Y:
                    return game
    game.won = True
    return game


def recolour(queue, grid, supply):
    """The launcher's check after each shot: a ready colour gone from the board is dealt anew."""
    present = hexgrid.colours_present(grid)
    for slot, colour in enumerate(queue):
        if colour not in present:
            queue[slot] = supply.pick(present)


@dataclass
class Verdict:
    level: object
    games: list
    # Level mode: the shots each game needed with no limit, fewest first.
    needs: list = field(default_factory=list)

    @property
    def wins(self):
        return sum(game.won for game in self.games)


def judge(level, seeds):
    games = [play(level, seed) for seed in range(seeds)]
    needs = []
    if level.mode == "level":
        needs = sorted(play(level, seed, shots=GIVE_UP_AFTER).shots for seed in range(seeds))
    return Verdict(level, games, needs)
