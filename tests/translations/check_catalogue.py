#!/usr/bin/env python3
"""Checks a shipped translation catalogue against the sources.

Runs lupdate over the sources into a copy of the catalogue and fails when
that changes it: a text the windows show that the catalogue lacks (or one it
still holds that the sources no longer have). Then fails on any text left
untranslated, and on plural texts without every plural form.

usage: check_catalogue.py LUPDATE CATALOGUE SOURCES... -- LUPDATE_OPTION...
(SOURCES: folders or files, or -project FILE as CMake writes it for the target)
"""
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path


def messages(path):
    root = ET.parse(path).getroot()
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            yield name, message


def keys(path):
    return {(name, message.findtext("source"), message.get("numerus") == "yes") for name, message in messages(path)}


def main():
    split = sys.argv.index("--")
    lupdate, catalogue, *sources = sys.argv[1:split]
    options = sys.argv[split + 1:]
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        fresh = Path(folder) / Path(catalogue).name
        shutil.copyfile(catalogue, fresh)
        subprocess.run([lupdate, "-silent", *options, *sources, "-ts", str(fresh)], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shipped, extracted = keys(catalogue), keys(fresh)
        for context, source, _ in sorted(extracted - shipped):
            problems.append(f"not in the catalogue: [{context}] {source!r}")
        for context, source, _ in sorted(shipped - extracted):
            problems.append(f"no longer in the sources: [{context}] {source!r}")
    language = ET.parse(catalogue).getroot().get("language", "")
    forms = {"de": 2}.get(language.split("_")[0], 1)
    for context, message in messages(catalogue):
        source = message.findtext("source")
        translation = message.find("translation")
        if translation is None or translation.get("type") in ("unfinished", "vanished", "obsolete"):
            problems.append(f"not translated: [{context}] {source!r}")
            continue
        if message.get("numerus") == "yes":
            texts = [form.text or "" for form in translation.iter("numerusform")]
            if len(texts) != forms or not all(texts):
                problems.append(f"plural forms missing: [{context}] {source!r}")
        elif not (translation.text or "").strip():
            problems.append(f"empty translation: [{context}] {source!r}")
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} problem(s) in {catalogue}; `cmake --build build --target update_translations` "
              "adds new texts to the catalogues")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
