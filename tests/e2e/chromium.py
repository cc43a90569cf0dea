"""Headless Chromium under selenium, for the web page's test and benches.

Chromium is GRIDGEN_CHROMIUM, else chromium (or chromium-browser) on PATH;
its driver GRIDGEN_CHROMEDRIVER, else chromedriver on PATH.
"""

import os
import shutil
import sys

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


def browser_paths():
    chromium = os.environ.get("GRIDGEN_CHROMIUM") or shutil.which("chromium") or \
        shutil.which("chromium-browser")
    driver = os.environ.get("GRIDGEN_CHROMEDRIVER") or shutil.which("chromedriver") or \
        ("/usr/bin/chromedriver" if os.path.exists("/usr/bin/chromedriver") else None)
    if not chromium or not driver:
        sys.exit("chromium and chromedriver are needed (scripts/setup.sh installs them), "
                 "or GRIDGEN_CHROMIUM and GRIDGEN_CHROMEDRIVER naming them")
    return chromium, driver


def start_browser(profile):
    """A fresh headless browser with its profile in the folder profile."""
    chromium, driver = browser_paths()
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    for arg in ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--hide-scrollbars",
                "--user-data-dir=" + profile]:
        options.add_argument(arg)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium's sandbox refuses to run as root
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service(driver), options=options)
