#!/usr/bin/env python3
"""Gives the translations of classes declared in `namespace korva::x { ... }` the context that
tr() looks up at run time ("korva::x::Class").

This lupdate reads a nested namespace definition as no namespace at all and files such a class's
texts under its bare name. A bare context can also be a Designer form's own (its retranslateUi uses
the form's class name), so the bare context stays and a qualified copy is added beside it.
Usage: qualify-ts-contexts.py SOURCE_DIR... -- TS_FILE...
"""
import re
import sys
from pathlib import Path

args = sys.argv[1:]
split = args.index("--")
source_dirs, ts_files = args[:split], args[split + 1:]

qualified = {}
class_re = re.compile(r"^\s*class\s+(?:\w+\s+)?(\w+)\b[^;]*?\{", re.M)
namespace_re = re.compile(r"^namespace\s+(korva(?:::\w+)+)\s*\{", re.M)
for folder in source_dirs:
    for header in Path(folder).rglob("*.h"):
        text = header.read_text(encoding="utf-8", errors="replace")
        spaces = [(m.start(), m.group(1)) for m in namespace_re.finditer(text)]
        for m in class_re.finditer(text):
            body = text[m.end():m.end() + 400]
            if "Q_OBJECT" not in body:
                continue
            before = [ns for pos, ns in spaces if pos < m.start()]
            if before:
                qualified.setdefault(m.group(1), before[-1] + "::" + m.group(1))

context_re = re.compile(r"<context>.*?</context>\n?", re.S)
message_re = re.compile(r"(\s*<message[^>]*>.*?</message>)", re.S)
for ts in ts_files:
    text = Path(ts).read_text(encoding="utf-8")
    contexts = {re.search(r"<name>(.*?)</name>", c).group(1): c for c in context_re.findall(text)}
    added = []
    for name, block in contexts.items():
        target = qualified.get(name)
        if not target:
            continue
        messages = message_re.findall(block)
        if target in contexts:
            existing = contexts[target]
            sources = set(re.findall(r"<source>(.*?)</source>", existing, re.S))
            extra = [m for m in messages
                     if re.search(r"<source>(.*?)</source>", m, re.S).group(1) not in sources]
            if extra:
                merged = existing.replace("</context>", "".join(extra) + "\n</context>", 1)
                text = text.replace(existing, merged, 1)
                contexts[target] = merged
        else:
            added.append(block.replace("<name>%s</name>" % name, "<name>%s</name>" % target, 1))
    if added:
        text = text.replace("</TS>", "".join(added) + "</TS>", 1)
    Path(ts).write_text(text, encoding="utf-8")
