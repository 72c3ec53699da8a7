"""Answers path questions with Python's Windows path rules, one answer per input line.

Input lines: operation, then its arguments, separated by tabs. Output file: one line per input.
Made to check the path object against an independent implementation.
"""
import ntpath
import sys
from pathlib import PureWindowsPath


def answer(op, args):
    if op == "normpath":
        return ntpath.normpath(args[0])
    if op == "anchor":
        return PureWindowsPath(args[0]).anchor
    if op == "name":
        return PureWindowsPath(args[0]).name
    if op == "suffix":
        return PureWindowsPath(args[0]).suffix[1:]
    if op == "stem":
        return PureWindowsPath(args[0]).stem
    if op == "dirname":
        return ntpath.dirname(args[0])
    if op == "relpath":
        return ntpath.relpath(args[0], args[1])
    if op == "commonpath":
        return ntpath.commonpath([args[0], args[1]])
    if op == "join":
        return ntpath.join(args[0], args[1])
    if op == "splitdrive":
        return ntpath.splitdrive(args[0])[0]
    raise ValueError("unknown operation " + op)


def main():
    with open(sys.argv[1], encoding="utf-8") as f, open(sys.argv[2], "w", encoding="utf-8") as out:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            out.write(answer(fields[0], fields[1:]) + "\n")


main()
