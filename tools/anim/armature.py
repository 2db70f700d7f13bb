"""Building blocks for the armature files (the JSON format of engine/anim/README.md)."""

import json
import math

FRAME_RATE = 60
SHEETS = ["animal/fx.json"]


def ease_out(t, power=2):
    return 1 - (1 - t) ** power


def ease_in_out(t):
    return t * t * (3 - 2 * t)


def spread(start, end, count):
    """`count` whole frames from start to end, both included."""
    return [round(start + (end - start) * i / (count - 1)) for i in range(count)]


def bone(name, image=None, parent=None, z=0, x=0, y=0, scale_x=1, scale_y=1, rotation=0, opacity=255):
    entry = {"name": name}
    if parent:
        entry["parent"] = parent
    if image:
        entry["image"] = image
    pose = {"z": z, "x": x, "y": y, "scaleX": scale_x, "scaleY": scale_y, "rotation": rotation,
            "opacity": opacity}
    defaults = {"z": 0, "x": 0, "y": 0, "scaleX": 1, "scaleY": 1, "rotation": 0, "opacity": 255}
    entry.update({key: tidy(value) for key, value in pose.items() if value != defaults[key]})
    return entry


def tidy(number):
    """Two decimals are finer than a pixel; whole numbers stay whole so the files read easily."""
    if isinstance(number, str):
        return number
    rounded = round(float(number), 2)
    return int(rounded) if rounded == int(rounded) else rounded


class Movement:
    def __init__(self, name, duration, loop=False):
        self.name = name
        self.duration = duration
        self.loop = loop
        self.tracks = {}

    def key(self, bone_name, prop, frame, *values):
        """One keyframe; a later key on the same frame replaces the earlier one."""
        frame = max(0, min(self.duration, round(frame)))
        if prop in ("position", "scale"):
            entry = {"frame": frame, "x": tidy(values[0]), "y": tidy(values[1])}
        elif prop == "opacity":
            entry = {"frame": frame, "value": max(0, min(255, round(values[0])))}
        else:
            entry = {"frame": frame, "value": tidy(values[0])}
        keys = self.tracks.setdefault(bone_name, {}).setdefault(prop, [])
        keys[:] = [k for k in keys if k["frame"] != frame]
        keys.append(entry)
        keys.sort(key=lambda k: k["frame"])

    def keys(self, bone_name, prop, frames_and_values):
        """Keys from (frame, value) pairs; a pair's value is a tuple for position and scale."""
        for frame, value in frames_and_values:
            self.key(bone_name, prop, frame, *(value if isinstance(value, tuple) else (value,)))

    def fade_out(self, bone_name, start, end):
        """Fully opaque until `start`, then gone by `end`."""
        self.keys(bone_name, "opacity", [(0, 255), (start, 255), (end, 0)])

    def flash_on(self, bone_name, start, length):
        """Hidden, then opaque for `length` frames from `start` (a twinkle, scaled by its own track)."""
        shown, gone = start + 1, start + length + 1
        self.keys(bone_name, "opacity", [(0, 0), (start, 0), (shown, 255), (start + length, 255), (gone, 0)])

    def curve(self, bone_name, prop, frames, value_at):
        """Keys at `frames`, each from value_at(t) with t running 0 to 1 across them."""
        first, last = frames[0], frames[-1]
        for frame in frames:
            t = (frame - first) / (last - first) if last > first else 1
            value = value_at(t)
            self.key(bone_name, prop, frame, *(value if isinstance(value, tuple) else (value,)))

    def cycle(self, bone_name, prop, steps, value_at, offset=0.0):
        """A looped track: value_at(phase) for phase 0..1, starting `offset` into the cycle.
        value_at(0) must equal value_at(1) so the loop has no seam."""
        for i in range(steps + 1):
            frame = self.duration * i / steps
            value = value_at((i / steps + offset) % 1.0)
            self.key(bone_name, prop, frame, *(value if isinstance(value, tuple) else (value,)))

    def to_json(self):
        return {"name": self.name, "duration": self.duration, "frameRate": FRAME_RATE, "loop": self.loop,
                "tracks": self.tracks}


def armature(name, bones, movements):
    return {"name": name, "bones": bones, "movements": [m.to_json() for m in movements]}


def file_text(armatures, sheets=SHEETS):
    return dump({"sheets": sheets, "armatures": armatures}) + "\n"


def dump(value, indent=0):
    """JSON with short objects and lists on one line, so a keyframe is a line of its own."""
    flat = json.dumps(value)
    if len(flat) <= 100 or not isinstance(value, (dict, list)):
        return flat
    inner = " " * (indent + 2)
    if isinstance(value, dict):
        items = [f"{inner}{json.dumps(k)}: {dump(v, indent + 2)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [inner + dump(v, indent + 2) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def polar(angle_degrees, distance):
    """A point `distance` from the origin at `angle_degrees`, counter-clockwise from +x, y up."""
    a = math.radians(angle_degrees)
    return distance * math.cos(a), distance * math.sin(a)
