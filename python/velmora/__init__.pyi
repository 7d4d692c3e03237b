"""Types of velmora's interface."""

import os
from typing import Any, Iterator, Mapping, NamedTuple, Optional, Tuple, Union

import numpy
import numpy.typing

# NetworkX and pandas ship no types of their own.
_Graph = Any  # networkx.Graph or networkx.MultiGraph, undirected
_MultiGraph = Any  # networkx.MultiGraph
_DataFrame = Any  # pandas.DataFrame

_NodeId = Union[int, str]
# A node named by its id, or else, for an int, by its position.
_NodeName = Union[int, str]
_NetworkLike = Union["Network", _Graph, str, bytes, os.PathLike]

__version__: str

class Network:
    """A network as velmora-analyze reads it; it does not change once made."""

    @property
    def ids(self) -> list[_NodeId]: ...
    @property
    def nodes(self) -> int: ...
    @property
    def centres(self) -> list[tuple[int, int]]: ...
    @property
    def links(self) -> list[tuple[int, int]]: ...
    def __len__(self) -> int: ...
    @staticmethod
    def from_node_link(data: Mapping[str, Any]) -> Network: ...
    @staticmethod
    def from_networkx(graph: _Graph) -> Network: ...
    def to_networkx(self) -> _MultiGraph: ...

class Table:
    """The reachability analysis of a network."""

    @property
    def hops(self) -> numpy.typing.NDArray[numpy.int32]: ...
    @property
    def totals(self) -> numpy.typing.NDArray[numpy.int64]: ...
    @property
    def averages(self) -> numpy.typing.NDArray[numpy.float64]: ...
    @property
    def nodes(self) -> list[_NodeId]: ...
    def text(self, decimal_separator: str = ".", ids: bool = False) -> str: ...
    def to_pandas(self) -> _DataFrame: ...

class SearchPass(NamedTuple):
    expanded: tuple[int, int]
    before: list[tuple[int, int]]
    after: list[tuple[int, int]]

def read(
    path: Union[str, bytes, os.PathLike],
    *,
    fit: Optional[Tuple[int, int]] = None,
    layout: bool = False,
) -> Network: ...
def analyse(network: _NetworkLike, jobs: Optional[int] = None) -> Table: ...
def route(
    network: _NetworkLike, start: _NodeName, target: _NodeName
) -> Optional[list[_NodeId]]: ...
def trace(network: _NetworkLike, start: _NodeName, target: _NodeName) -> str: ...
def search(network: _NetworkLike, start: _NodeName, target: _NodeName) -> Iterator[SearchPass]: ...
def detours(
    network: _NetworkLike, jobs: Optional[int] = None
) -> numpy.typing.NDArray[numpy.int32]: ...
