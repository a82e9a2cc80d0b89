"""What the soak drivers share: running the program, reading its store file
and its trace."""
import json
import os
import signal
import subprocess
import zlib

_ESCAPES = {"\\": "\\", "t": "\t", "n": "\n", "r": "\r"}


def unescape(text):
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c != "\\":
            out.append(c)
            i += 1
            continue
        nxt = text[i + 1]
        if nxt == "x":
            out.append(chr(int(text[i + 2:i + 4], 16)))
            i += 4
        else:
            out.append(_ESCAPES[nxt])
            i += 2
    return "".join(out)


def read_store(path):
    """The entries of a store file as {key: (type, text)}; raises ValueError
    when the file is not whole (bad header, END line, length or CRC)."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith((b"MWKV 1\n", b"MWKV 2\n")) or not data.endswith(b"\n"):
        raise ValueError("no header or no final line feed")
    last = data.rfind(b"\n", 0, len(data) - 1) + 1
    end = data[last:-1].decode().split(" ")
    if end[0] != "END" or len(end) != 4:
        raise ValueError("no END line")
    body = data[:last]
    if int(end[2]) != len(body) or int(end[3], 16) != zlib.crc32(body):
        raise ValueError("length or checksum mismatch")
    entries = {}
    for line in body.decode("latin-1").split("\n")[1:-1]:
        key, kind, value = line.split("\t")
        entries[unescape(key)] = (kind, unescape(value))
    if len(entries) != int(end[1]):
        raise ValueError("entry count mismatch")
    return entries


def store_text(kind, value):
    """The stored text of a trace "store" event's value."""
    if kind == "bool":
        return "true" if value else "false"
    if kind == "double":
        return repr(float(value))
    return str(value)


def read_trace(path):
    """The trace's events, in order; a last line cut short by a kill is dropped."""
    events = []
    try:
        with open(path, "rb") as f:
            for raw in f:
                if not raw.endswith(b"\n"):
                    break
                try:
                    events.append(json.loads(raw))
                except ValueError:
                    break
    except FileNotFoundError:
        pass
    return events


def program_env():
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    return env


def run(args, timeout=120):
    """Runs the program to its end; (exit status or -signal, stderr text)."""
    proc = subprocess.run(args, env=program_env(), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                          timeout=timeout)
    return proc.returncode, proc.stderr.decode("utf-8", "replace")


def crashed(status, stderr, sent=signal.SIGKILL):
    """True for a signal other than the one we sent, or a sanitizer report."""
    if status < 0 and status != -sent:
        return True
    if status >= 128:
        return True
    return "AddressSanitizer" in stderr or "runtime error:" in stderr or "LeakSanitizer" in stderr
