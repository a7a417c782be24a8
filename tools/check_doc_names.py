#!/usr/bin/env python3
"""Checks that every name a Markdown document gives in backticks exists in the code.

    tools/check_doc_names.py <checkout> [<document>]      (default: docs/ARCHITECTURE.md)

A span in backticks is read as
  - a command (it begins with "make " or "git ") or a text (it begins with a double quote): not
    checked;
  - a path (it holds a '/' and neither a blank nor '::', or it ends in a file extension): a path
    must exist as it is or under src/; a bare file name must be the name of a file of the code,
    or appear in it;
  - otherwise code: every identifier in it must appear as a whole word in the code, and in
    `a::b`, b must appear in a file that also names a.
In a path or in code, `<...>` stands for any word ("test_<what>.cpp", "Form_choix_<code>"), and
in a path `...` too.  The code is every text file of src/, tests/, tools/, bench/ and resources/
(this checker aside), and the top CMakeLists.txt and Makefile.

Prints each name not found and a count; exits with 1 when a name is not found.
"""
import fnmatch
import glob
import os
import re
import sys

CODE_FOLDERS = ['src', 'tests', 'tools', 'bench', 'resources']
CODE_FILES = ['CMakeLists.txt', 'Makefile']
FILE_EXTENSION = re.compile(r'\.(cpp|h|cmake|md|txt|sh|in|qrc|tvo|MDB|sgt|chm|htm)$')
PLACEHOLDER = re.compile(r'<[^>]*>')
# An identifier, or a qualified name (a::b::c); \x00 marks where a placeholder stood.
QUALIFIED_NAME = re.compile(r'[A-Za-z_\x00][A-Za-z0-9_\x00]*(?:::[A-Za-z_\x00][A-Za-z0-9_\x00]*)*')


def code_files(root):
    """The code's files, relative to root, with their text (files that are not UTF-8 text are left out)."""
    paths = [f for f in CODE_FILES if os.path.isfile(os.path.join(root, f))]
    for folder in CODE_FOLDERS:
        for here, dirs, names in os.walk(os.path.join(root, folder)):
            dirs[:] = [d for d in dirs if not d.startswith('.')]
            paths += [os.path.relpath(os.path.join(here, n), root) for n in names if not n.startswith('.')]
    itself = os.path.realpath(__file__)
    texts = {}
    for path in sorted(paths):
        if os.path.realpath(os.path.join(root, path)) == itself:
            continue
        try:
            with open(os.path.join(root, path), encoding='utf-8') as f:
                texts[path] = f.read()
        except (UnicodeDecodeError, OSError):
            pass
    return texts


class Code:
    def __init__(self, root):
        self.root = root
        self.texts = code_files(root)
        self.found = {}
        # The files of each word (a run of letters, digits and underscores), for whole words.
        self.words = {}
        for path, text in self.texts.items():
            for w in set(re.findall(r'\w+', text)):
                self.words.setdefault(w, set()).add(path)

    def files_with_word(self, name):
        """The files where `name` appears as a whole word; \x00 in it stands for any word part."""
        if '\x00' not in name:
            return self.words.get(name, set())
        return self.files_matching(r'(?<!\w)' + re.escape(name).replace('\x00', r'\w*') + r'(?!\w)')

    def files_matching(self, regex):
        if regex not in self.found:
            r = re.compile(regex)
            self.found[regex] = {path for path, text in self.texts.items() if r.search(text)}
        return self.found[regex]

    def path_exists(self, span):
        pattern = PLACEHOLDER.sub('*', span).replace('...', '*')
        if '/' in pattern:
            return any(glob.glob(os.path.join(self.root, p)) for p in (pattern, 'src/' + pattern))
        if any(fnmatch.fnmatch(os.path.basename(path), pattern) for path in self.texts):
            return True
        return bool(self.files_matching(re.escape(pattern).replace(r'\*', r'\w+')))


def is_path(span):
    return ('/' in span and ' ' not in span and '::' not in span) or FILE_EXTENSION.search(span)


def missing_in_code(code, span):
    """The first identifier of a code span that the code does not have, or None."""
    for name in QUALIFIED_NAME.findall(PLACEHOLDER.sub('\x00', span)):
        parts = name.split('::')
        for i, part in enumerate(parts):
            if part in ('', 'std') or part.isdigit():
                continue
            if part.endswith('_') and len(part) <= 3:
                files = code.files_with_word(part + '\x00')  # a prefix: BM_, g_
            else:
                files = code.files_with_word(part)
            if i > 0 and parts[i - 1] not in ('', 'std'):
                files = files & code.files_with_word(parts[i - 1])
            if not files:
                return part.replace('\x00', '<...>')
    return None


def check(root, document):
    code = Code(root)
    with open(os.path.join(root, document), encoding='utf-8') as f:
        spans = sorted(set(re.findall(r'`([^`\n]+)`', f.read())))
    missing = []
    for span in spans:
        s = span.strip()
        if s.startswith(('make ', 'git ', '"')):
            continue
        if is_path(s):
            if not code.path_exists(s):
                missing.append('%s  (no such path)' % span if '/' in s else '%s  (no such file, nor named in the code)' % span)
            continue
        name = missing_in_code(code, s)
        if name:
            missing.append('%s  (%s)' % (span, name))
    for m in missing:
        print('not found:', m)
    print('%s: %d names in backticks, %d not found' % (document, len(spans), len(missing)))
    return not missing


def main(argv):
    if len(argv) < 2 or argv[1] in ('-h', '--help'):
        print(__doc__.strip())
        return 2
    root = argv[1]
    document = argv[2] if len(argv) > 2 else 'docs/ARCHITECTURE.md'
    return 0 if check(root, document) else 1


if __name__ == '__main__':
    sys.exit(main(sys.argv))
