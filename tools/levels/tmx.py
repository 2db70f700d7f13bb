"""Level layouts as Tiled maps, written the way Tiled 1.8 saves them.

The map is hexagonal (stagger axis y, odd rows shifted), tiles 65 x 65 with hex side 51, so rows
are 58 apart as on the board. Its one tileset (firstgid 1) is an image collection whose tile c is
"../ball/bubble_c.png": Tiled and tmxrasterizer show the real bubbles, and the game's loader
reports tile id c (gid - firstgid) as the bubble colour c. Cell data is stored as gid c + 1.
"""

import base64
import gzip
import xml.etree.ElementTree as ElementTree
import zlib

from hexgrid import COLUMNS, LAYOUT_COLOURS

TILE_SIZE = 65
HEX_SIDE = 51
BUBBLE_IMAGE_SIZE = 66
FIRST_GID = 1
LAYER_NAME = "layer"
MAP_ATTRIBUTES = {"orientation": "hexagonal", "staggeraxis": "y", "staggerindex": "odd",
                  "tilewidth": str(TILE_SIZE), "tileheight": str(TILE_SIZE), "hexsidelength": str(HEX_SIDE),
                  "infinite": "0"}


def bubble_image(colour):
    return f"../ball/bubble_{colour}.png"


def level_text(grid):
    width, height = COLUMNS, len(grid)
    tiles = "".join(f"""  <tile id="{colour}">
   <image width="{BUBBLE_IMAGE_SIZE}" height="{BUBBLE_IMAGE_SIZE}" source="{bubble_image(colour)}"/>
  </tile>
""" for colour in LAYOUT_COLOURS)
    data = ",\n".join(",".join(str(colour + FIRST_GID if colour else 0) for colour in row) for row in grid)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" tiledversion="1.8.2" orientation="hexagonal" renderorder="right-down" width="{width}" height="{height}" tilewidth="{TILE_SIZE}" tileheight="{TILE_SIZE}" infinite="0" hexsidelength="{HEX_SIDE}" staggeraxis="y" staggerindex="odd" nextlayerid="2" nextobjectid="1">
 <tileset firstgid="{FIRST_GID}" name="bubbles" tilewidth="{BUBBLE_IMAGE_SIZE}" tileheight="{BUBBLE_IMAGE_SIZE}" tilecount="{len(LAYOUT_COLOURS)}" columns="0">
  <grid orientation="orthogonal" width="1" height="1"/>
{tiles} </tileset>
 <layer id="1" name="{LAYER_NAME}" width="{width}" height="{height}">
  <data encoding="csv">
{data}
</data>
 </layer>
</map>
"""


class TmxError(Exception):
    pass


def read_level(path):
    """(map attributes, tilesets as [(firstgid, {tile id: image source})], grid of tile ids).

    Reads what Tiled may save: csv, or base64 plain, zlib or gzip. The grid holds each cell's
    tile id (gid - firstgid, flip bits cleared), as the game reads it.
    """
    try:
        root = ElementTree.parse(path).getroot()
    except (ElementTree.ParseError, OSError) as error:
        raise TmxError(str(error)) from None
    tilesets = [(int(ts.get("firstgid", "0")),
                 {int(tile.get("id")): tile.find("image").get("source") for tile in ts.findall("tile")
                  if tile.find("image") is not None})
                for ts in root.findall("tileset")]
    layers = [layer for layer in root.findall("layer") if layer.get("name") == LAYER_NAME]
    if not layers:
        raise TmxError(f'no tile layer named "{LAYER_NAME}"')
    layer = layers[0]
    width, height = int(layer.get("width")), int(layer.get("height"))
    gids = _layer_gids(layer.find("data"))
    if len(gids) != width * height:
        raise TmxError(f"the layer holds {len(gids)} tiles, not {width} x {height}")
    first = min((firstgid for firstgid, _ in tilesets), default=FIRST_GID)
    ids = [(gid & 0x0FFFFFFF) - first if gid else 0 for gid in gids]
    grid = [ids[row * width:(row + 1) * width] for row in range(height)]
    return dict(root.attrib), tilesets, grid


def _layer_gids(data):
    encoding, compression = data.get("encoding"), data.get("compression")
    text = (data.text or "").strip()
    if encoding == "csv":
        return [int(field) for field in text.replace("\n", "").split(",") if field]
    if encoding != "base64":
        raise TmxError(f"layer data encoding {encoding!r} is not csv or base64")
    raw = base64.b64decode(text)
    if compression == "zlib":
        raw = zlib.decompress(raw)
    elif compression == "gzip":
        raw = gzip.decompress(raw)
    elif compression:
        raise TmxError(f"layer compression {compression!r} is not zlib or gzip")
    return [int.from_bytes(raw[i:i + 4], "little") for i in range(0, len(raw), 4)]
