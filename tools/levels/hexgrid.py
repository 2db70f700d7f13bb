"""The board's grid as the game lays it out.

Row 0 hangs from the ceiling and rows grow downward. Even rows have 11 cells; odd rows sit half a
cell to the right and use columns 0 to 9 only. A grid here is a list of rows, each a list of 11
colours (0 = empty; column 10 of an odd row stays 0).
"""

COLUMNS = 11
STONE = 8
PLAYING_COLOURS = tuple(range(1, 8))
LAYOUT_COLOURS = PLAYING_COLOURS + (STONE,)


def columns_in_row(row):
    return COLUMNS - row % 2


def neighbours(row, column, row_count):
    """The cells around (row, column) that lie on a grid of row_count rows."""
    # An odd row is shifted right, so the cells above and below it are columns c and c + 1;
    # for an even row they are c - 1 and c.
    left = column - 1 + row % 2
    candidates = ((row - 1, left), (row - 1, left + 1), (row, column - 1), (row, column + 1),
                  (row + 1, left), (row + 1, left + 1))
    return [(r, c) for r, c in candidates if 0 <= r < row_count and 0 <= c < columns_in_row(r)]


def occupied(grid):
    return [(r, c) for r, row in enumerate(grid) for c, colour in enumerate(row) if colour]


def supported(grid):
    """Every occupied cell that is connected to row 0 through occupied cells."""
    seen = {(0, c) for c, colour in enumerate(grid[0]) if colour} if grid else set()
    todo = list(seen)
    while todo:
        r, c = todo.pop()
        for cell in neighbours(r, c, len(grid)):
            if cell not in seen and grid[cell[0]][cell[1]]:
                seen.add(cell)
                todo.append(cell)
    return seen


def colours_present(grid):
    return sorted({colour for row in grid for colour in row if colour in PLAYING_COLOURS})
