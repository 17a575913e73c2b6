#!/usr/bin/env bash
# Makes a throw-away certificate authority and a server certificate for 127.0.0.1/localhost,
# used only by the local back end. The terminal trusts the CA through its --ca-file setting.
# The certificates are valid from well before the first day of the back end's calendars, so a
# machine clock set back (a test run at a faked earlier moment) still trusts the server.
set -euo pipefail
out=${1:?usage: make-test-ca.sh OUTDIR}
mkdir -p "$out"
cd "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
start=20200101000000Z
mkdir "$tmp/issued"
: > "$tmp/index.txt"
cat > "$tmp/ca.cnf" <<CNF
[ca]
default_ca = test_ca
[test_ca]
database = $tmp/index.txt
new_certs_dir = $tmp/issued
rand_serial = yes
default_md = sha256
policy = any_name
unique_subject = no
copy_extensions = none
[any_name]
commonName = supplied
[authority]
basicConstraints = critical,CA:TRUE
keyUsage = critical,keyCertSign,cRLSign
subjectKeyIdentifier = hash
[server]
basicConstraints = CA:FALSE
keyUsage = critical,digitalSignature,keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1,DNS:localhost
authorityKeyIdentifier = keyid
CNF
# authority NAME COMMON-NAME: an authority signed by itself, valid from `start` to ten years on.
authority() {
  openssl req -new -newkey rsa:2048 -nodes -subj "/CN=$2" -keyout "$tmp/$1.key" -out "$tmp/$1.csr" 2>/dev/null
  openssl ca -batch -notext -config "$tmp/ca.cnf" -selfsign -keyfile "$tmp/$1.key" -in "$tmp/$1.csr" \
    -startdate "$start" -days 3650 -extensions authority -out "$tmp/$1.pem" 2>/dev/null
}
authority ca "Terminal Local Test CA"
openssl req -new -newkey rsa:2048 -nodes -subj "/CN=localhost" -keyout "$tmp/server.key" -out "$tmp/server.csr" 2>/dev/null
openssl ca -batch -notext -config "$tmp/ca.cnf" -cert "$tmp/ca.pem" -keyfile "$tmp/ca.key" -in "$tmp/server.csr" \
  -startdate "$start" -days 3650 -extensions server -out "$tmp/server.pem" 2>/dev/null
# A second authority that signed nothing here: a terminal trusting only it refuses the server.
authority other-ca "Terminal Unrelated Test CA"
mv "$tmp/ca.pem" "$tmp/server.pem" "$tmp/server.key" "$tmp/other-ca.pem" .
