#!/usr/bin/env bash
# Makes the throw-away RSA key pair of the local back end's trade service: the terminal encrypts
# the trade password with the public key, the back end decrypts it with the private key. Used only
# on loopback; made at build time and never committed.
set -euo pipefail
out=${1:?usage: make-test-trade-rsa.sh OUTDIR}
mkdir -p "$out"
cd "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out "$tmp/trade_rsa_private.pem" 2>/dev/null
openssl pkey -in "$tmp/trade_rsa_private.pem" -pubout -out "$tmp/trade_rsa_public.pem" 2>/dev/null
chmod 600 "$tmp/trade_rsa_private.pem"
mv "$tmp/trade_rsa_public.pem" "$tmp/trade_rsa_private.pem" .
