#!/bin/sh
# Installs the Debian packages that rebuilding the content needs: the dictionaries, the OCR models whose
# word lists extend Odia and Tamil, WordNet for the meaning index and the English-Hindi FreeDict for the Hindi
# glosses. The game's build needs none of them.
set -e
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
# apt-get leaves packages that are already there alone, so the set-up can run again at any time.
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends \
  aspell aspell-hi aspell-kn aspell-te aspell-ta aspell-ml aspell-mr aspell-bn aspell-or aspell-gu scowl \
  tesseract-ocr tesseract-ocr-ori tesseract-ocr-tam wordnet-base dict-freedict-eng-hin libicu-dev
