#!/usr/bin/python3
"""Writes the built-in world map blob (library/geometry/worldmap/WorldMap.zlib): a zlib stream
holding, little-endian,
  int32 polygon count, then per polygon a packed shape record (type byte 5) and its int32
        palette index (0 to 5);
  int32 major line count, then per line a packed record (type byte 3, 2 points, 1 part);
  int32 minor line count, then the minor lines likewise.
The graticule is built exactly: meridians and parallels at multiples of 30 degrees (major) and
of 10 degrees (minor), cut into segments of 10 degrees, the eastern edge stored as 179.9999.
The land comes from the CSV that export-land.R writes from Natural Earth 1:110m: the countries
are merged by continent (Europe and Asia together), simplified, and the largest pieces kept.
An edge that runs along a pole line (Antarctica's closing edge from 180 to -180 at latitude
-90) gets a point each degree, so that it follows the pole's image where that is a line or an
arc and never becomes a chord across the map.
Needs Debian's python3-shapely. Usage: make-worldmap.py LAND.csv"""
import collections
import csv
import os
import struct
import sys
import zlib

from shapely.geometry import Polygon
from shapely.ops import unary_union

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, '..', '..', 'library', 'geometry', 'worldmap', 'WorldMap.zlib')
EAST = 179.9999
SIMPLIFY_DEGREES = 0.3
MAX_POLYGONS = 50
# Palette: 0 dark grey, 1 red, 2 yellow, 3 green, 4 blue, 5 fuchsia.
PALETTE = {'Antarctica': 0, 'Eurasia': 1, 'Africa': 2, 'South America': 3, 'Oceania': 4,
           'North America': 5}


def east(x):
    return EAST if x >= 180 else x


def along_pole_lines(ring):
    """The ring with a point each degree on its edges that lie on latitude -90 or 90."""
    result = []
    for (x0, y0), (x1, y1) in zip(ring, ring[1:] + ring[:1]):
        result.append((x0, y0))
        if y0 == y1 and abs(y0) == 90:
            steps = int(abs(x1 - x0))
            step = (x1 - x0) / steps if steps else 0
            result.extend((round(x0 + step * i, 4), y0) for i in range(1, steps))
    return result


def record(type_code, parts):
    points = [p for part in parts for p in part]
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    data = bytes([type_code]) + struct.pack('<ii', len(points), len(parts))
    data += struct.pack('<dddd', min(xs), max(ys), max(xs), min(ys))
    data += b''.join(struct.pack('<dd', x, y) for x, y in points)
    data += b''.join(struct.pack('<i', len(part)) for part in parts)
    return data


def graticule():
    major, minor = [], []
    for lon in range(-180, 181, 10):
        for lat in range(-90, 90, 10):
            (major if lon % 30 == 0 else minor).append([(east(lon), lat), (east(lon), lat + 10)])
    for lat in range(-90, 91, 10):
        for lon in range(-180, 180, 10):
            (major if lat % 30 == 0 else minor).append([(east(lon), lat), (east(lon + 10), lat)])
    return major, minor


def land(csv_path):
    rings = collections.OrderedDict()
    for row in csv.DictReader(open(csv_path)):
        continent = 'Eurasia' if row['continent'] in ('Europe', 'Asia') else row['continent']
        if continent not in PALETTE:
            continue
        rings.setdefault((int(row['ring']), continent), []).append(
            (float(row['x']), float(row['y'])))
    by_continent = collections.defaultdict(list)
    for (_, continent), points in rings.items():
        by_continent[continent].append(Polygon(points).buffer(0))
    pieces = []
    for continent, polygons in by_continent.items():
        merged = unary_union(polygons).simplify(SIMPLIFY_DEGREES, preserve_topology=True)
        for piece in getattr(merged, 'geoms', [merged]):
            if not piece.is_empty and piece.area > 0:
                pieces.append((piece.area, continent, piece))
    pieces.sort(key=lambda item: -item[0])
    result = []
    for _, continent, piece in pieces[:MAX_POLYGONS]:
        ring = [(round(x, 4), round(y, 4)) for x, y in piece.exterior.coords[:-1]]
        result.append((PALETTE[continent], along_pole_lines(ring)))
    return result


def main():
    polygons = land(sys.argv[1])
    major, minor = graticule()
    data = struct.pack('<i', len(polygons))
    for colour, ring in polygons:
        data += record(5, [ring]) + struct.pack('<i', colour)
    for lines in (major, minor):
        data += struct.pack('<i', len(lines))
        data += b''.join(record(3, [line]) for line in lines)
    with open(OUT, 'wb') as out:
        out.write(zlib.compress(data, 9))
    points = sum(len(ring) for _, ring in polygons)
    colours = collections.Counter(colour for colour, _ in polygons)
    print('%d polygons, %d points, colours %s; %d major and %d minor lines; %d bytes inflated'
          % (len(polygons), points, dict(sorted(colours.items())), len(major), len(minor),
             len(data)))


main()
