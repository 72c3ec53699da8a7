#!/usr/bin/env python3
"""Reads a U3D file back for the writer's tests, on its own: its own arithmetic decoder and its
own reading of every block. Prints one line per item (names as x<hex of UTF-8>); exits 1 with a
reason on standard error for anything malformed: a size that disagrees, padding that is not
zero, a block that runs past the file, data left over or missing.

  u3d_decode.py scene FILE [IMAGE_DIR]   the file's nodes, meshes, shaders, materials, textures
  u3d_decode.py values FILE KINDS        one bit stream of values, KINDS like u8,u32,f32,s,c7,c1030
                                         (cN: compressed U32 in context N, bN: compressed U8)
  u3d_decode.py pose FILE first|last     the scene posed at its motions' first or last key frames:
                                         'model NAME PARENT' per model node, then 'vertex NAME x y z'
                                         per position of its mesh, placed in the world

A posed node stands where its motion's key frame puts it in its parent (x -> R (s x) + d, the key
frame's scale, rotation and displacement), a node without a motion where its own matrix does.

Motions print one 'key' line per key frame: time, displacement (x, y, z), rotation (w, x, y, z)
and scale (x, y, z), reconstructed as a player does: the first key frame plain, each further one
predicted from the one before (time and displacement plus the signed quantised differences, the
rotation times the quantised turn whose w follows from the unit length).
"""
import struct
import sys


class Malformed(Exception):
    pass


ESCAPE_TOTAL_LIMIT = 0x1FFF
STATIC_BASE = 0x400
LARGEST_CONTEXT = STATIC_BASE + 0x3FFF
READ_AHEAD_LIMIT = 64


REVERSED = [int('{:08b}'.format(b)[::-1], 2) for b in range(256)]


def reverse_byte(b):
    return REVERSED[b]


class Stream:
    """Arithmetic decoding over a block's data: 16-bit low/high/code registers, bits taken from
    each byte's least significant end, zeros past the end."""

    def __init__(self, data):
        self.data = data
        self.bitpos = 0
        self.low, self.high = 0, 0xFFFF
        self.code = 0
        self.shifted = 0
        self.compressed = False
        self.tables = {}
        for _ in range(16):
            self.code = (self.code << 1) | self._bit()

    def _bit(self):
        p = self.bitpos
        self.bitpos += 1
        if p >= 8 * len(self.data):
            # The coder looks 16 bits ahead; reading far past the data means a count ran wild.
            if p >= 8 * len(self.data) + READ_AHEAD_LIMIT:
                raise Malformed('values run past their block')
            return 0
        return (self.data[p >> 3] >> (p & 7)) & 1

    def _narrow(self, start, width, total):
        span = self.high - self.low + 1
        self.high = self.low + span * (start + width) // total - 1
        self.low = self.low + span * start // total
        while True:
            if not ((self.low ^ self.high) & 0x8000):
                self.low = (self.low << 1) & 0xFFFF
                self.high = ((self.high << 1) & 0xFFFF) | 1
                self.code = ((self.code << 1) & 0xFFFF) | self._bit()
            elif (self.low & 0x4000) and not (self.high & 0x4000):
                self.low = ((self.low - 0x4000) << 1) & 0xFFFF
                self.high = (((self.high - 0x4000) << 1) & 0xFFFF) | 1
                self.code = (((self.code - 0x4000) << 1) & 0xFFFF) | self._bit()
            else:
                break
            self.shifted += 1

    def _target(self, total):
        span = self.high - self.low + 1
        return ((self.code - self.low + 1) * total - 1) // span

    def _uniform(self, total):
        t = self._target(total)
        if not 0 <= t < total:
            raise Malformed('code outside its interval')
        self._narrow(t, 1, total)
        return t

    def _learn(self, table, symbol):
        table[symbol] = table.get(symbol, 0) + 1
        if sum(table.values()) >= ESCAPE_TOTAL_LIMIT:
            for s in list(table):
                table[s] //= 2
                if s == 0 and table[s] == 0:
                    table[s] = 1
                if table[s] == 0:
                    del table[s]

    def _adaptive(self, context):
        table = self.tables.setdefault(context, {0: 1})
        total = sum(table.values())
        t = self._target(total)
        start = 0
        for symbol in sorted(table):
            if t < start + table[symbol]:
                self._narrow(start, table[symbol], total)
                self._learn(table, symbol)
                return symbol
            start += table[symbol]
        raise Malformed('code past every symbol')

    def u8(self):
        if self.low == 0 and self.high == 0xFFFF and self.bitpos % 8 == 0:
            # The full interval: the byte is the window's top eight bits, and the interval comes
            # back whole after shifting them out, so eight bits move in at once.
            t = self.code >> 8
            at = self.bitpos >> 3
            incoming = REVERSED[self.data[at]] if at < len(self.data) else 0
            self.code = ((self.code << 8) & 0xFFFF) | incoming
            self.bitpos += 8
            self.shifted += 8
            if self.bitpos >= 8 * len(self.data) + READ_AHEAD_LIMIT:
                raise Malformed('values run past their block')
            return REVERSED[t]
        return reverse_byte(self._uniform(256))

    def u16(self):
        lo = self.u8()
        return lo | (self.u8() << 8)

    def u32(self):
        lo = self.u16()
        return lo | (self.u16() << 16)

    def u64(self):
        lo = self.u32()
        return lo | (self.u32() << 32)

    def f32(self):
        return struct.unpack('<f', struct.pack('<I', self.u32()))[0]

    def string(self):
        n = self.u16()
        return bytes(self.u8() for _ in range(n)).decode('utf-8')

    def cu32(self, context):
        return self._compressed(context, self.u32, 0xFFFFFFFF)

    def cu8(self, context):
        return self._compressed(context, self.u8, None)

    def _compressed(self, context, plain, largest):
        self.compressed = True
        if context == 0 or context >= LARGEST_CONTEXT:
            return plain()
        if context >= STATIC_BASE:
            return self._uniform(context - STATIC_BASE)
        symbol = self._adaptive(context)
        if symbol:
            return symbol - 1
        value = plain()
        if value != largest:
            self._learn(self.tables[context], value + 1)
        return value

    def finish(self):
        """The data must end where the coder ends, rounded up to a byte."""
        used = self.shifted + (16 if self.compressed else 0)
        if (used + 7) // 8 != len(self.data):
            raise Malformed('data holds %d bytes, its values %d bits' % (len(self.data), used))


def predicted(s, sign_context, diff_context, values, step):
    """Values after the first key frame: a sign byte (bit i negative), then a count of steps each."""
    signs = s.cu8(sign_context)
    if signs >> len(values):
        raise Malformed('sign bits past the values')
    out = []
    for i, v in enumerate(values):
        count = s.cu32(diff_context)
        out.append(v + (-1.0 if signs >> i & 1 else 1.0) * count * step)
    return out


def multiply(a, b):
    return [a[0] * b[0] - a[1] * b[1] - a[2] * b[2] - a[3] * b[3],
            a[0] * b[1] + a[1] * b[0] + a[2] * b[3] - a[3] * b[2],
            a[0] * b[2] - a[1] * b[3] + a[2] * b[0] + a[3] * b[1],
            a[0] * b[3] + a[1] * b[2] - a[2] * b[1] + a[3] * b[0]]


def hexname(name):
    return 'x' + name.encode('utf-8').hex()


def read_block(buf, at):
    if at + 12 > len(buf):
        raise Malformed('block head past the end at %d' % at)
    kind, size, meta = struct.unpack_from('<III', buf, at)
    data_end = at + 12 + size
    padded = data_end + (-size) % 4
    meta_end = padded + meta
    end = meta_end + (-meta) % 4
    if end > len(buf):
        raise Malformed('block 0x%08X at %d runs past the end' % (kind, at))
    if any(buf[data_end:padded]) or any(buf[meta_end:end]):
        raise Malformed('block 0x%08X padding not zero' % kind)
    return kind, buf[at + 12:data_end], end


def matrix(s):
    return [s.f32() for _ in range(16)]


def parents(s):
    count = s.u32()
    return [(s.string(), matrix(s)) for _ in range(count)]


class Scene:
    def __init__(self, out, image_dir):
        self.out = out
        self.image_dir = image_dir
        self.meshes = {}
        self.textures = {}
        self.motions = set()
        self.animated = []

    def emit(self, *words):
        self.out.append(' '.join(str(w) for w in words))

    def node(self, word, s):
        name = s.string()
        links = parents(s)
        if len(links) != 1:
            raise Malformed('node %r has %d parents' % (name, len(links)))
        self.emit('node', word, hexname(name), hexname(links[0][0]), *[repr(v) for v in links[0][1]])
        return name

    def block(self, kind, data):
        s = Stream(data)
        if kind == 0xFFFFFF21:
            self.node('group', s)
        elif kind == 0xFFFFFF22:
            name = self.node('model', s)
            resource = s.string()
            s.u32()
            self.emit('resource', hexname(name), hexname(resource))
        elif kind == 0xFFFFFF24:
            name = self.node('view', s)
            s.string()
            attributes = s.u32()
            near, far = s.f32(), s.f32()
            angle = s.f32() if attributes & 6 == 0 else None
            [s.f32() for _ in range(4)]
            if s.u32() or s.u32():
                raise Malformed('backdrops or overlays not expected')
            self.emit('view', hexname(name), repr(angle), repr(near), repr(far))
        elif kind == 0xFFFFFF45:
            name = s.string()
            s.u32()
            s.u32()
            for _ in range(s.u32()):
                for _ in range(s.u32()):
                    self.emit('shading', hexname(name), hexname(s.string()))
        elif kind == 0xFFFFFF31:
            name = s.string()
            s.u32()
            attributes = s.u32()
            counts = [s.u32() for _ in range(6)]
            layers = []
            for _ in range(s.u32()):
                s.u32()
                n = s.u32()
                layers.append([s.u32() for _ in range(n)])
                s.u32()
            s.u32()
            s.u32()
            [s.u32() for _ in range(3)]
            [s.f32() for _ in range(8)]
            if s.u32():
                raise Malformed('bones not expected')
            self.meshes[name] = (attributes, counts, layers)
        elif kind == 0xFFFFFF3B:
            self.base_mesh(s)
        elif kind == 0xFFFFFF53:
            name = s.string()
            s.u32()
            s.f32()
            s.u32()
            s.u32()
            s.u32()
            channels = s.u32()
            s.u32()
            material = s.string()
            names = []
            for bit in range(8):
                if channels & (1 << bit):
                    names.append(s.string())
                    s.f32(); s.u8(); s.u8(); s.f32(); s.u8()
                    matrix(s); matrix(s)
                    s.u8()
            self.emit('shader', hexname(name), hexname(material), *[hexname(n) for n in names])
        elif kind == 0xFFFFFF54:
            name = s.string()
            s.u32()
            values = [s.f32() for _ in range(14)]
            self.emit('material', hexname(name), *[repr(v) for v in values])
        elif kind == 0xFFFFFF52:
            name = s.string()
            for _ in range(s.u32()):
                s.string(); s.u32(); s.u32()
                [s.f32() for _ in range(6)]
            self.emit('viewresource', hexname(name))
        elif kind == 0xFFFFFF55:
            name = s.string()
            height, width = s.u32(), s.u32()
            s.u8()
            images = []
            for _ in range(s.u32()):
                compression = s.u8()
                s.u8()
                if s.u16() & 1:
                    raise Malformed('external images not expected')
                images.append((compression, s.u32()))
            self.textures[name] = (width, height, images)
        elif kind == 0xFFFFFF5C:
            name = s.string()
            index = s.u32()
            if name not in self.textures or index >= len(self.textures[name][2]):
                raise Malformed('image for an undeclared texture %r' % name)
            width, height, images = self.textures[name]
            compression, size = images[index]
            png = bytes(s.u8() for _ in range(size))
            path = '-'
            if self.image_dir:
                path = '%s/%s-%d.png' % (self.image_dir, hexname(name), index)
                with open(path, 'wb') as f:
                    f.write(png)
            self.emit('texture', hexname(name), width, height, compression, path)
        elif kind == 0xFFFFFF43:
            name = s.string()
            index = s.u32()
            attributes = s.u32()
            s.f32()
            names = []
            for _ in range(s.u32()):
                names.append(s.string())
                s.u32(); s.f32(); s.f32()
            s.f32()
            self.animated.append((name, names))
            self.emit('animation', hexname(name), index, attributes, *[hexname(n) for n in names])
        elif kind == 0xFFFFFF56:
            self.motion(s)
        else:
            raise Malformed('unknown block 0x%08X' % kind)
        s.finish()

    def motion(self, s):
        name = s.string()
        tracks = s.u32()
        time_step = s.f32()
        s.f32()
        if name in self.motions:
            raise Malformed('motion %r declared twice' % name)
        self.motions.add(name)
        self.emit('motion', hexname(name), tracks)
        for _ in range(tracks):
            track = s.string()
            count = s.u32()
            displacement_step = s.f32()
            rotation_step = s.f32()
            self.emit('track', hexname(name), hexname(track), count)
            time, displacement, rotation, scale = 0.0, [0.0] * 3, [1.0, 0.0, 0.0, 0.0], [1.0] * 3
            for k in range(count):
                if k == 0:
                    time = s.f32()
                    displacement = [s.f32() for _ in range(3)]
                    rotation = [s.f32() for _ in range(4)]
                    scale = [s.f32() for _ in range(3)]
                else:
                    time = predicted(s, 1, 2, [time], time_step)[0]
                    displacement = predicted(s, 3, 4, displacement, displacement_step)
                    turn = predicted(s, 5, 6, [0.0] * 3, rotation_step)
                    length = sum(v * v for v in turn)
                    if length > 1.0 + 1e-6:
                        raise Malformed('turn of motion %r longer than one' % name)
                    rotation = multiply(rotation, [max(0.0, 1.0 - length) ** 0.5] + turn)
                    scale = predicted(s, 7, 8, scale, displacement_step)
                self.emit('key', hexname(name), hexname(track), repr(time), *[repr(v) for v in displacement + rotation + scale])

    def check_animations(self):
        for node, names in self.animated:
            for n in names:
                if n not in self.motions:
                    raise Malformed('animation of %r plays the undeclared motion %r' % (node, n))

    def base_mesh(self, s):
        name = s.string()
        s.u32()
        if name not in self.meshes:
            raise Malformed('base mesh for an undeclared mesh %r' % name)
        attributes, most, layers = self.meshes[name]
        faces, positions, normals, diffuse, specular, uvs = [s.u32() for _ in range(6)]
        if any(c > m for c, m in zip([faces, positions, normals, diffuse, specular, uvs], most)):
            raise Malformed('base mesh %r larger than its declaration' % name)
        self.emit('mesh', hexname(name), faces, positions, normals, uvs)
        for word, n, width in (('position', positions, 3), ('normal', normals, 3), ('diffuse', diffuse, 4),
                               ('specular', specular, 4), ('uv', uvs, 4)):
            for _ in range(n):
                self.emit(word, *[repr(s.f32()) for _ in range(width)])

        def index_context(n):
            return STATIC_BASE + n if 0 < n <= 0x3FFF else 0

        for _ in range(faces):
            shading = s.cu32(1)
            if shading >= len(layers):
                raise Malformed('face names shading %d' % shading)
            corners = []
            for _ in range(3):
                p = s.cu32(index_context(positions))
                if p >= positions:
                    raise Malformed('face corner past the positions')
                corners.append(p)
                if not attributes & 1:
                    s.cu32(index_context(normals))
                for _ in layers[shading]:
                    s.cu32(index_context(uvs))
            self.emit('face', *corners)


def decode_scene(path, image_dir):
    buf = open(path, 'rb').read()
    kind, data, at = read_block(buf, 0)
    if kind != 0x00443355:
        raise Malformed('no file header')
    s = Stream(data)
    major, minor, profile = s.u16(), s.u16(), s.u32()
    declaration, total = s.u32(), s.u64()
    if s.u32() != 106:
        raise Malformed('names not in UTF-8')
    if profile & 8:
        s.f32(); s.f32()
    s.finish()
    if total != len(buf):
        raise Malformed('header says %d bytes, the file has %d' % (total, len(buf)))
    out = ['header %d %d %d %d %d' % (major, minor, profile, declaration, total)]
    scene = Scene(out, image_dir)
    continuation = None
    count = 0
    while at < len(buf):
        kind, data, end = read_block(buf, at)
        if kind in (0xFFFFFF3B, 0xFFFFFF5C):
            if continuation is None:
                continuation = at
        elif continuation is not None:
            raise Malformed('declaration after the continuations')
        if kind == 0xFFFFFF14:
            chain(scene, data)
        else:
            scene.block(kind, data)
        count += 1
        at = end
    if declaration != (continuation if continuation is not None else len(buf)):
        raise Malformed('declarations end at %s, the header says %d' % (continuation, declaration))
    scene.check_animations()
    out.append('blocks %d' % count)
    return out


def chain(scene, data):
    s = Stream(data)
    s.string()
    kind = s.u32()
    attributes = s.u32()
    if attributes:
        raise Malformed('chain bounds not expected')
    used = (s.shifted + 7) // 8
    if s.compressed:
        raise Malformed('compressed chain head')
    at = used + (-used) % 4
    if any(data[used:at]):
        raise Malformed('chain padding not zero')
    if at + 4 > len(data):
        raise Malformed('chain cut short')
    count = struct.unpack_from('<I', data, at)[0]
    at += 4
    for _ in range(count):
        kind, inner, at = read_block(data, at)
        if kind == 0xFFFFFF14:
            raise Malformed('chain in a chain')
        scene.block(kind, inner)
    if at != len(data):
        raise Malformed('chain holds more than its modifiers')


def decode_values(path, kinds):
    s = Stream(open(path, 'rb').read())
    out = []
    for kind in kinds.split(','):
        if kind == 'u8':
            out.append(str(s.u8()))
        elif kind == 'u16':
            out.append(str(s.u16()))
        elif kind == 'u32':
            out.append(str(s.u32()))
        elif kind == 'u64':
            out.append(str(s.u64()))
        elif kind == 'f32':
            out.append(repr(s.f32()))
        elif kind == 's':
            out.append(hexname(s.string()))
        elif kind.startswith('b'):
            out.append(str(s.cu8(int(kind[1:]))))
        elif kind.startswith('c'):
            out.append(str(s.cu32(int(kind[1:]))))
        else:
            raise Malformed('unknown kind ' + kind)
    s.finish()
    return out


def pose(path, which):
    """Every mesh's positions placed in the world at the first or last key frame of each motion."""
    lines = decode_scene(path, None)
    nodes = {}  # name -> (parent, 4x4 column-major matrix)
    order = []
    resources = {}
    meshes = {}
    motions = {}  # node name -> key words
    current = None
    for line in lines:
        w = line.split()
        if w[0] == 'node' and w[1] in ('group', 'model'):
            nodes[w[2]] = (w[3], [float(v) for v in w[4:20]])
            order.append(w[2])
        elif w[0] == 'resource':
            resources[w[1]] = w[2]
        elif w[0] == 'mesh':
            current = meshes.setdefault(w[1], [])
        elif w[0] == 'position':
            current.append([float(v) for v in w[1:4]])
        elif w[0] in ('normal', 'uv', 'face', 'diffuse', 'specular'):
            pass
        elif w[0] == 'key':
            keys = motions.setdefault(w[2], [])
            keys.append([float(v) for v in w[3:]])

    def key_matrix(k):
        d, (qw, qx, qy, qz), sc = k[1:4], k[4:8], k[8:11]
        r = [[1 - 2 * (qy * qy + qz * qz), 2 * (qx * qy - qw * qz), 2 * (qx * qz + qw * qy)],
             [2 * (qx * qy + qw * qz), 1 - 2 * (qx * qx + qz * qz), 2 * (qy * qz - qw * qx)],
             [2 * (qx * qz - qw * qy), 2 * (qy * qz + qw * qx), 1 - 2 * (qx * qx + qy * qy)]]
        m = [0.0] * 16
        for c in range(3):
            for row in range(3):
                m[4 * c + row] = r[row][c] * sc[c]
        m[12:15] = d
        m[15] = 1.0
        return m

    def multiply(a, b):
        return [sum(a[4 * k + row] * b[4 * c + k] for k in range(4)) for c in range(4) for row in range(4)]

    world = {}

    def placed(name):
        if name not in world:
            parent, matrix = nodes[name]
            if name in motions:
                keys = motions[name]
                matrix = key_matrix(keys[0] if which == 'first' else keys[-1])
            world[name] = multiply(placed(parent), matrix) if parent in nodes else matrix
        return world[name]

    out = []
    for name in order:
        out.append('model %s %s' % (name, nodes[name][0]))
        m = placed(name)
        for p in meshes.get(resources.get(name), []):
            out.append('vertex %s %s' % (name, ' '.join(
                repr(m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r]) for r in range(3))))
    return out


def main(argv):
    try:
        if len(argv) >= 3 and argv[1] == 'scene':
            lines = decode_scene(argv[2], argv[3] if len(argv) > 3 else None)
        elif len(argv) == 4 and argv[1] == 'pose' and argv[3] in ('first', 'last'):
            lines = pose(argv[2], argv[3])
        elif len(argv) == 4 and argv[1] == 'values':
            lines = decode_values(argv[2], argv[3])
        else:
            sys.stderr.write(__doc__)
            return 2
    except (Malformed, UnicodeDecodeError, KeyError, ValueError) as e:
        sys.stderr.write('malformed: %s\n' % e)
        return 1
    sys.stdout.write('\n'.join(lines) + '\n')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
